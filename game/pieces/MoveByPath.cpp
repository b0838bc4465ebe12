/*
 * Start turns the path's objects into two lists of points, forward and reversed, and starts the
 * endless Walk routine. Walk sets the facing, awaits WalkOneWay for each leg and then waits out
 * the stay. WalkOneWay runs the path tween and starts InMove beside it.
 */
#include "game/pieces/MoveByPath.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace QEV {

void MoveByPath::Start() {
  _skeleton = GetComponent<engine::skeleton::SkeletonAnimation>();
  _collider = GetComponent<engine::Collider2D>();
  _pathRight.clear();
  // Positions are copied here, so path objects that move later do not change the walk.
  for (const auto& point : _path)
    if (point) _pathRight.push_back(point->position());
  _pathLeft.assign(_pathRight.rbegin(), _pathRight.rend());
  const engine::Vector3 scale = transform().localScale();
  // The absolute value makes the facing independent of the sign the scene gave the scale.
  _scaleRight = {std::fabs(scale.x), scale.y, 0};
  _scaleLeft = {-std::fabs(scale.x), scale.y, 0};
  if (_pathRight.empty()) {
    engine::Log::Error("MoveByPath: \"" + name() + "\" has no path to walk");
    return;
  }
  transform().SetPosition(_pathRight.front());
  StartRoutine(Walk());
}

void MoveByPath::SetAnimation(const std::string& animation) {
  // An empty name leaves the current animation playing.
  if (animation.empty() || !_skeleton || !_skeleton->state()) return;
  _skeleton->state()->SetAnimation(0, animation, true);
}

engine::Routine MoveByPath::WalkOneWay(const std::vector<engine::Vector3>& path) {
  SetAnimation(_moveName);
  // Not awaited, so the in-walk animation does not hold up the leg.
  if (!_inMoveName.empty()) StartRoutine(InMove());
  const engine::tween::Tween walk =
      engine::tween::Path(transform(), path, _duration, engine::tween::PathType::CatmullRom, kPathResolution)
          .SetEase(engine::tween::Ease::Linear);
  co_await engine::WaitWhile{[walk] { return walk.IsActive(); }};
  SetAnimation(_afterMoveName);
}

engine::Routine MoveByPath::Walk() {
  // With the default 6 seconds a way and 1 second of stay, a round takes about 14 seconds.
  while (true) {
    transform().SetLocalScale(_scaleRight);
    co_await WalkOneWay(_pathRight);
    if (_hide && _collider) _collider->SetEnabled(false);
    co_await engine::WaitForSeconds{_stayTime};

    transform().SetLocalScale(_scaleLeft);
    if (_hide && _collider) _collider->SetEnabled(true);
    co_await WalkOneWay(_pathLeft);
    co_await engine::WaitForSeconds{_stayTime};
  }
}

engine::Routine MoveByPath::InMove() {
  co_await engine::WaitForSeconds{engine::Random::Range(kInMoveMinDelay, kInMoveMaxDelay)};
  SetAnimation(_inMoveName);
  // Stays 0 when no animation is current on track 0.
  float length = 0;
  if (_skeleton && _skeleton->state())
    if (auto current = _skeleton->state()->GetCurrent(0)) length = current->animationDuration();
  co_await engine::WaitForSeconds{length};
  SetAnimation(_moveName);
}

void MoveByPath::StopMove() {
  // Also ends a running stay or a pending in-walk animation, so Walk cannot begin another leg.
  StopAllRoutines();
  engine::tween::PauseAll();
}

}  // namespace QEV
