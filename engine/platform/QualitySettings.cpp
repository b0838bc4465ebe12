/*
 * Holds the level names and the current level in one process-wide state and keeps the level inside
 * the list, since both setters limit it to the highest index.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/core/Exception.h"

namespace engine {
namespace {

struct State {
  std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int level = 5;
  bool expensive = true;
};

State& state() {
  static State s;
  return s;
}

int Highest() { return static_cast<int>(state().names.size()) - 1; }

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return state().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) throw ArgumentException("A build has at least one quality level.", "names");
  State& s = state();
  s.names = std::move(names);
  // Comes after the move because Highest() reads the new list: with level 5 and three new names it
  // becomes min(5, 2) = 2, while level 1 stays 1.
  s.level = std::min(s.level, Highest());
}

int QualitySettings::GetQualityLevel() { return state().level; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  State& s = state();
  s.level = std::clamp(index, 0, Highest());
  s.expensive = applyExpensiveChanges;
}

bool QualitySettings::lastChangeWasExpensive() { return state().expensive; }

}  // namespace engine
