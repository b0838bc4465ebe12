/*
 * Decides what a spawn may take, by its size list and, for widescreen spawns, by the screen: 4:3
 * gives 133, below 136, and blocks it.
 */
#include "game/minigames/hiddenobjects/HOSpawn.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace QEV {

void HOSpawn::Awake() {
  if (!forWidescreen) return;
  const engine::Camera* camera = engine::Camera::main();
  if (camera && static_cast<int>(camera->aspect() * 100) < kWidescreenAspect) isBusy = true;
}

bool HOSpawn::Fits(HOSize size) const {
  return std::find(availableSizes.begin(), availableSizes.end(), size) != availableSizes.end();
}

}  // namespace QEV
