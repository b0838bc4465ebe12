#pragma once
// The saved progress of the story: the keys of the preference store and the
// one way the map writes them, which also asks for a save so that a killed
// process keeps what was reached.
#include <string>

namespace QEV::Progress {

// The highest open level, 1-based.
inline constexpr const char* available_level = "Available Level";
// The chosen level's number for the routing after a cutscene.
inline constexpr const char* reward_level = "RewardLevel";
// The chosen level's number for the rewarded-video offer.
inline constexpr const char* reward_level_sut = "RewardLevelSut";
// The chest's state; 0 when missing.
inline constexpr const char* triger_bonus = "TrigerBonus";

// "LevelStars" followed by the level number: the stars of its latest result.
std::string LevelStarsKey(int level);

// Writes the value and asks for a save of the store on the next frame.
void Store(const std::string& key, int value);

}  // namespace QEV::Progress
