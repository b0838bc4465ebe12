#pragma once
// A ping-pong pan between the outermost of a set of border objects: the
// camera moves at `_scrollSpeed` until its view's edge is at a border, then
// turns. A positive speed moves it left first, so the scene starts it facing
// `Left`.
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"

namespace QEV {

class CameraMovement : public engine::Component {
 public:
  enum class MovementState { Empty = 0, Pause = 1, Move = 2, Stop = 3 };
  enum class MoveDirection { Left = 0, Right = 1 };
  // How close to its target the camera turns (it turns too when it passed it).
  static constexpr float kTurnDistance = 0.5f;

  MovementState state = MovementState::Empty;
  MoveDirection directon = MoveDirection::Left;
  float _scrollSpeed = 0;
  std::vector<engine::Ref<engine::Transform>> _borderPosition;

  void SwitchDirection();
  void StopBG() { state = MovementState::Stop; }

  float targetX() const { return _targetPosition.x; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void AimAtBorder();
  bool ReachedTarget(float x) const;

  engine::Vector3 _leftBorderPosition;
  engine::Vector3 _rightBorderPosition;
  engine::Vector3 _targetPosition;
  engine::Vector3 _step;
  float _cameraSize = 0;
};

}  // namespace QEV
