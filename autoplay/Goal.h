#pragma once
// Where a run of the automatic player ends well: a scene reached, a level
// chosen on the map and its scene arrived in, a level played to its stars
// and the map shown again after it, or the whole game: every level of the
// road finished and the map back after the last.
#include <optional>
#include <string>

namespace autoplay {

// The furthest level this build can play through; raised as the levels'
// scenes get their strategies.
inline constexpr int kFurthestPlayableLevel = 10;

struct Goal {
  enum class Kind { Level, Scene, LevelDone, Game };
  Kind kind = Kind::Level;
  int level = kFurthestPlayableLevel;
  std::string scene;

  // "level 3", "level 3 done", "scene Map" or "the whole game (levels 1 to 10)".
  std::string Describe() const;
};

// Reads --autoplay-until: a whole number is a level, "done-N" level N
// played, any other non-empty text a scene name (see ResolveScene). Empty
// gives the default: the whole game, up to the furthest level the build can
// play (or to `fromLevel` when that is further). Null (with a reason that
// lists what is accepted) for a level outside 1 to kFurthestPlayableLevel.
std::optional<Goal> ParseGoal(const std::string& text, int fromLevel, std::string& error);

// A scene goal names a scene of the build, in whatever case it was typed:
// the name becomes the build's own. False (with a reason that lists what is
// accepted, the build's scenes among it) when the build has no such scene.
// Other goals pass as they are.
bool ResolveScene(Goal& goal, std::string& error);

// A level button's number from its object name ("LevelButton3" gives 3), or
// 0 for any other name. Also reads other numbered names by their prefix.
int NumberAfter(const std::string& prefix, const std::string& name);

}  // namespace autoplay
