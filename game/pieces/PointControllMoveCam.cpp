/*
 * The main camera is asked for on every update, so a change of camera is followed; without one the
 * object stays put.
 */
#include "game/pieces/PointControllMoveCam.h"

#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"

namespace QEV {

void PointControllMoveCam::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 at = camera->transform().position();
  transform().SetPosition({at.x, at.y, 0});
}

}  // namespace QEV
