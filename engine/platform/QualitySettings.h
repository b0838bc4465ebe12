#pragma once
// The quality levels of the build: a list of names, set by the project's
// configuration, and the current level, an index into that list.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  QualitySettings() = delete;

  // The level names, lowest first. Until set: "Very Low", "Low", "Medium",
  // "High", "Very High", "Ultra".
  static const std::vector<std::string>& names();
  // Replaces the levels; the current level is kept, or moved to the highest
  // new one when out of range. An empty list throws ArgumentException.
  static void SetNames(std::vector<std::string> names);

  // The current level; the highest one until changed.
  static int GetQualityLevel();
  // Switches to `index`, clamped to the levels. `applyExpensiveChanges` is
  // kept for whoever checks how the last switch was made.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static bool lastChangeWasExpensive();
};

}  // namespace engine
