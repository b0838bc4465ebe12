/*
 * Start sorts the borders by x and keeps the outermost two. In the Move state each frame shifts
 * the camera by the step and, at the target, flips the direction, the step's sign and the target
 * together; these three must stay in agreement. In the other states the camera stands still.
 */
#include "game/pieces/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/ui/GetScreen.h"

namespace QEV {

void CameraMovement::Start() {
  std::vector<engine::Transform*> borders;
  for (const auto& border : _borderPosition)
    if (border) borders.push_back(border.get());
  if (borders.empty()) {
    engine::Log::Error("CameraMovement: \"" + name() + "\" has no border objects; it stays where it is");
    // Makes Update return early, so the target that was never set is not used.
    state = MovementState::Stop;
    return;
  }
  std::stable_sort(borders.begin(), borders.end(), [](const engine::Transform* a, const engine::Transform* b) {
    return a->position().x < b->position().x;
  });
  _leftBorderPosition = borders.front()->position();
  _rightBorderPosition = borders.back()->position();
  _cameraSize = GetScreen::right();
  AimAtBorder();
  _step = {_scrollSpeed, 0, 0};
}

void CameraMovement::AimAtBorder() {
  // With borders at -20 and 20 and a camera size of 8 the targets are -12 and 12: the view's edge
  // meets the border, not its centre.
  _targetPosition.x =
      directon == MoveDirection::Right ? _rightBorderPosition.x - _cameraSize : _leftBorderPosition.x + _cameraSize;
}

bool CameraMovement::ReachedTarget(float x) const {
  const float target = _targetPosition.x;
  // A long frame or a fast pan can step over the turning band; passing the
  // target counts as reaching it, in the direction the camera moves.
  if (_step.x > 0) return x < target + kTurnDistance;
  if (_step.x < 0) return x > target - kTurnDistance;
  return std::fabs(x - target) < kTurnDistance;
}

void CameraMovement::Update() {
  if (state != MovementState::Move) return;
  // The step is subtracted, so a positive step lowers x; ReachedTarget reads the sign the same
  // way.
  const engine::Vector3 position = transform().position() - _step * engine::Time::deltaTime();
  transform().SetPosition(position);
  if (ReachedTarget(position.x)) SwitchDirection();
}

void CameraMovement::SwitchDirection() {
  directon = directon == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left;
  _step = _step * -1.0f;
  AimAtBorder();
}

}  // namespace QEV
