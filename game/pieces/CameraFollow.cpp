#include "game/pieces/CameraFollow.h"

#include "engine/core/Log.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"

namespace QEV {

void CameraFollow::Start() {
  if (engine::Camera* camera = engine::Camera::main())
    camXSmooth = camera->orthographicSize() - 1;
  else
    engine::Log::Error("CameraFollow: no main camera to measure");
  startY_ = transform().position().y;
}

void CameraFollow::LateUpdate() {
  if (!target) return;
  // The height is the one it started at: adding the offset to the current
  // height would climb by the offset every frame.
  transform().SetPosition({target->transform().position().x + camXSmooth + offset.x, startY_ + offset.y, -10});
}

}  // namespace QEV
