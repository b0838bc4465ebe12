/*
 * Turns the text of the run's goal option into a Goal in two steps. ParseGoal works on the text
 * alone and takes any text that is neither a number nor starts with "done-" as a scene name.
 * ResolveScene then looks that name up in the build's scene list and rewrites it in the build's
 * spelling, so it belongs before any exact comparison with a scene name. Both leave a refusal in
 * `error`, worded with the help of Accepted.
 */
#include "autoplay/Goal.h"

#include <algorithm>
#include <cctype>

#include "engine/scenes/SceneManager.h"

namespace autoplay {
namespace {

// The sizes are compared first because this form of std::equal reads b for as long as a lasts. The
// characters go through unsigned char since std::tolower is undefined for negative values.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// What --autoplay-until takes, for the line that refuses a goal.
std::string Accepted(bool withScenes) {
  const std::string last = std::to_string(kFurthestPlayableLevel);
  std::string text = "--autoplay-until takes a level from 1 to " + last + ", done-N for a level N from 1 to " + last +
                     ", or a scene name";
  if (!withScenes) return text;
  text += ":";
  for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
    text += (i == 0 ? " " : ", ") + engine::SceneManager::GetNameByBuildIndex(i);
  return text;
}

bool PlayableLevel(int level) { return level >= 1 && level <= kFurthestPlayableLevel; }

}  // namespace

std::string Goal::Describe() const {
  switch (kind) {
    case Kind::Level:
      return "level " + std::to_string(level);
    case Kind::LevelDone:
      return "level " + std::to_string(level) + " done";
    case Kind::Game:
      return "the whole game (levels 1 to " + std::to_string(level) + ")";
    case Kind::Scene:
      break;
  }
  return "scene " + scene;
}

std::optional<Goal> ParseGoal(const std::string& text, int fromLevel, std::string& error) {
  Goal goal;
  if (text.empty()) {
    goal.kind = Goal::Kind::Game;
    // A start beyond the playable range moves the end with it: with a furthest level of 10,
    // starting from 12 gives the goal level 12.
    goal.level = std::max(kFurthestPlayableLevel, fromLevel);
    return goal;
  }
  const bool digits = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  if (text.rfind("done-", 0) == 0) {
    goal.kind = Goal::Kind::LevelDone;
    goal.level = NumberAfter("done-", text);
    // Bad numbers end here too: "done-" and "done-x" read as 0, and "done-11" is above the limit
    // of 10.
    if (!PlayableLevel(goal.level)) {
      error = "no level \"" + text.substr(5) + "\" to be done: " + Accepted(false);
      return std::nullopt;
    }
    return goal;
  }
  if (!digits) {
    goal.kind = Goal::Kind::Scene;
    goal.scene = text;
    return goal;
  }
  goal.level = NumberAfter("", text);
  if (!PlayableLevel(goal.level)) {
    error = "no level " + text + " to play until: " + Accepted(false);
    return std::nullopt;
  }
  // The kind was left at its default, Level.
  return goal;
}

bool ResolveScene(Goal& goal, std::string& error) {
  if (goal.kind != Goal::Kind::Scene) return true;
  for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
    const std::string name = engine::SceneManager::GetNameByBuildIndex(i);
    if (SameIgnoringCase(name, goal.scene)) {
      goal.scene = name;
      return true;
    }
  }
  error = "the build has no scene \"" + goal.scene + "\" to play until: " + Accepted(true);
  return false;
}

int NumberAfter(const std::string& prefix, const std::string& name) {
  // At most six digits are read, so n stays within 999999 and cannot overflow an int. A bare
  // prefix without digits gives 0 as well.
  if (name.size() <= prefix.size() || name.size() - prefix.size() > 6 || name.compare(0, prefix.size(), prefix) != 0)
    return 0;
  int n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

}  // namespace autoplay
