#pragma once
// A run that starts at a later level: the levels before it open and starred,
// as if played, through the game's own progress keys in the preference file.
namespace autoplay {

// Stars recorded for each level played before the first one of the run.
inline constexpr int kStarsOfEarlierLevels = 3;

// Sets "Available Level" to `fromLevel` and "LevelStars<N>" for every N
// below it, and saves the preference file. Level 1 or below writes nothing.
// Gives false when the file could not be saved (the store has logged why).
bool WriteStartProgress(int fromLevel);

}  // namespace autoplay
