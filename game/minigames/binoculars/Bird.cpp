/*
 * Alternates walks to the left and to the right with random pauses of 6 to 12 s. Start takes the
 * first heading from the scale's sign, Live waits and calls Walk, and the eating animation comes
 * back when the move completes.
 */
#include "game/minigames/binoculars/Bird.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/world/UtilsSkeleton.h"

namespace QEV {

void Bird::Start() {
  _transform = &transform();
  _direction = _transform->localScale().x > 0 ? Direction::Right : Direction::Left;
  StartRoutine(Live());
}

engine::Routine Bird::Live() {
  for (;;) {
    co_await engine::WaitForSeconds{engine::Random::Range(kMinPause, kMaxPause)};
    Walk();
  }
}

void Bird::Walk() {
  UtilsSkeleton::SetSkeletonAnimation(_skeleton.get(), _walk);
  engine::Vector3 scale = _transform->localScale();
  float target = _transform->localPosition().x;
  // The field holds the last heading, so each walk flips it. With x scale 1 it starts as Right:
  // the first walk goes left, from x 5 to 3, and the scale stays positive.
  if (_direction == Direction::Left) {
    scale.x = -std::abs(scale.x);
    _direction = Direction::Right;
    target += _distance;
  } else {
    scale.x = std::abs(scale.x);
    _direction = Direction::Left;
    target -= _distance;
  }
  scale.z = 1;
  _transform->SetLocalScale(scale);
  // A walk that has not ended yet gives way to the new one.
  _move.Kill();
  const float duration = _speed > 0 ? std::abs(target - _transform->localPosition().x) / _speed : 0;
  _move = engine::tween::MoveLocalX(*_transform, target, duration)
              .SetEase(engine::tween::Ease::Linear)
              .SetLink(this)
              .OnComplete([this] { UtilsSkeleton::SetSkeletonAnimation(_skeleton.get(), _eat); });
}

}  // namespace QEV
