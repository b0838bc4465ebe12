/*
 * Hands out a task's finished photos in a ring.
 */
#include "game/minigames/photo/PhotoTask.h"

namespace QEV {

engine::Ref<engine::Sprite> PhotoTask::GetReadyPhoto() {
  if (Photos.empty()) return {};
  // With two photos the index runs 0, 1, then 2, which is reset to 0 here.
  if (_index < 0 || _index >= static_cast<int>(Photos.size())) _index = 0;
  return Photos[_index++];
}

}  // namespace QEV
