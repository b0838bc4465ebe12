/*
 * Builds per-level keys, such as LevelStars7 for level 7, and pairs each preference write with a
 * save request.
 */
#include "game/map/Progress.h"

#include "engine/platform/Prefs.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV::Progress {

std::string LevelStarsKey(int level) { return "LevelStars" + std::to_string(level); }

void Store(const std::string& key, int value) {
  engine::Prefs::SetInt(key, value);
  NextFrameCall::SavePrefs();
}

}  // namespace QEV::Progress
