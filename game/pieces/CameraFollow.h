#pragma once
// A camera that follows a target on x, `camXSmooth` ahead of it, at the
// height it started at; both shifted by `offset`. It moves after every
// frame's updates.
#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"

namespace QEV {

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  // How far ahead of the target the camera looks; each follower's start sets
  // it to the main camera's orthographic size - 1.
  static inline float camXSmooth = 3;
  engine::Vector2 offset;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float startY_ = 0;
};

}  // namespace QEV
