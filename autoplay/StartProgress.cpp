/*
 * Stores the progress a later start needs, then saves once: from level 4, levels 1 to 3 get their
 * stars.
 */
#include "autoplay/StartProgress.h"

#include <string>

#include "engine/platform/Prefs.h"

namespace autoplay {

bool WriteStartProgress(int fromLevel) {
  if (fromLevel <= 1) return true;
  engine::Prefs::SetInt("Available Level", fromLevel);
  for (int level = 1; level < fromLevel; ++level)
    engine::Prefs::SetInt("LevelStars" + std::to_string(level), kStarsOfEarlierLevels);
  return engine::Prefs::Save();
}

}  // namespace autoplay
