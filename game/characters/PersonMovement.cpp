/*
 * Walks a character by tweens on its transform, either straight to a point or leg by leg along a
 * path. Both ways start the move animation first, then hand the end of the tween or sequence to
 * one shared arrival action, which switches the animation and calls back. The animator is fetched
 * on demand, and a character without one still moves.
 */
#include "game/characters/PersonMovement.h"

#include <utility>

#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"

namespace QEV {

void PersonMovement::Awake() {
  _startPosition = transform().position();
  _personAnimator = GetComponent<PersonSkeletonAnimator>();
  state = MovementStateT::Initialized;
}

PersonSkeletonAnimator* PersonMovement::Animator() {
  if (!_personAnimator) _personAnimator = GetComponent<PersonSkeletonAnimator>();
  return _personAnimator.get();
}

// Compares world x only. From x = 2, a target at x = 5 gives 0 degrees and one at x = -1 gives
// 180; a target at the same x, such as a purely vertical move, also gives 180.
void PersonMovement::Face(engine::Vector3 target) {
  engine::Vector3 angles = transform().localEulerAngles();
  angles.y = transform().position().x < target.x ? 0.0f : 180.0f;
  transform().SetLocalEulerAngles(angles);
}

engine::Action PersonMovement::Arrival(AnimatorState stateAfterMove, engine::Action OnComplete) {
  // The action is owned by this component because the lambda uses `this`, which must not be
  // reached once the component is gone. The animation switches before the callback, so a callback
  // that picks another animation has the last word.
  return engine::Action::Owned(this, [this, stateAfterMove, OnComplete = std::move(OnComplete)] {
    if (auto* animator = Animator()) animator->SwitchAnimation(stateAfterMove, true);
    OnComplete();
  });
}

void PersonMovement::MoveTo(engine::Vector3 target, engine::Action OnComplete, AnimatorState moveAnimation,
                            AnimatorState stateAfterMove, engine::Action OnMoveUpdate) {
  Face(target);
  if (auto* animator = Animator()) animator->SwitchAnimation(moveAnimation, true);
  // With SetSpeedBased the third argument is a speed in units per second, not a duration as in
  // MovePath.
  auto move = engine::tween::Move(transform(), target, _speed)
                  .SetSpeedBased()
                  .SetEase(engine::tween::Ease::Linear)
                  .OnComplete(Arrival(stateAfterMove, std::move(OnComplete)));
  if (OnMoveUpdate) move.OnUpdate(std::move(OnMoveUpdate));
}

void PersonMovement::MovePath(std::vector<engine::Vector3> path, engine::Action OnComplete,
                              AnimatorState moveAnimation, AnimatorState stateAfterMove, engine::Action OnMoveUpdate) {
  if (auto* animator = Animator()) animator->SwitchAnimation(moveAnimation, true);
  engine::Transform& body = transform();
  const engine::Vector3 startScale = body.localScale();
  const float startY = body.position().y;

  auto sequence = engine::tween::NewSequence();
  engine::Vector3 from = body.position();
  for (const engine::Vector3& point : path) {
    // Leg length ignores z, so a change of depth alone adds no walking time. At speed 2 a leg from
    // (0, 0) to (3, 4) is 5 units and takes 2.5 s.
    const float length = engine::Vector3::Distance({from.x, from.y, 0}, {point.x, point.y, 0});
    const float duration = length / _speed;
    // Measured from the height at the start of the path, not from the previous point, so rounding
    // or detours do not add up. With startY 2, a point at y = -1 and 0.1 per unit, the scale ends
    // 0.3 above startScale on each axis.
    const float grow = (startY - point.y) * _scalePerUnit;
    // Facing is decided when the leg starts, since Face compares the point with where the body
    // stands at that moment; doing it while building would compare every point with the path's
    // start.
    sequence.Append(engine::tween::Move(body, point, duration)
                        .SetEase(engine::tween::Ease::Linear)
                        .OnStart(engine::Action::Owned(this, [this, point] { Face(point); })));
    // Joined to the move just appended, with the same duration, so size and position arrive
    // together.
    sequence.Join(engine::tween::Scale(body, startScale + engine::Vector3(grow, grow, grow), duration)
                      .SetEase(engine::tween::Ease::Linear));
    from = point;
  }
  if (OnMoveUpdate) sequence.OnUpdate(std::move(OnMoveUpdate));
  sequence.OnComplete(Arrival(stateAfterMove, std::move(OnComplete)));
}

// As the arrival action does not run, the move animation keeps playing until someone switches it.
void PersonMovement::Stop() { engine::tween::Kill(&transform()); }

}  // namespace QEV
