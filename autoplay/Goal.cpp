#include "autoplay/Goal.h"

#include <algorithm>
#include <cctype>

namespace autoplay {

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
    goal.level = std::max(kFurthestPlayableLevel, fromLevel);
    return goal;
  }
  const bool digits = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  if (text.rfind("done-", 0) == 0) {
    goal.kind = Goal::Kind::LevelDone;
    goal.level = NumberAfter("done-", text);
    if (goal.level < 1) {
      error = "--autoplay-until done-N takes a level N from 1";
      return std::nullopt;
    }
    return goal;
  }
  if (!digits) {
    goal.kind = Goal::Kind::Scene;
    goal.scene = text;
    return goal;
  }
  const int level = NumberAfter("", text);
  if (level < 1) {
    error = "--autoplay-until takes a scene name or a level from 1";
    return std::nullopt;
  }
  goal.level = level;
  return goal;
}

int NumberAfter(const std::string& prefix, const std::string& name) {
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
