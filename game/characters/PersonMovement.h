#pragma once
// Tweened walking of a character: to a point or along a path, at `_speed`
// world units per second, facing where it goes and playing a move animation
// until it arrives. The moves are tweens on the character's transform, so
// they die with it; Stop kills them without their callbacks.
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "game/characters/CharacterStates.h"
#include "game/characters/PersonSkeletonAnimator.h"

namespace QEV {

class PersonMovement : public engine::Component {
 public:
  MovementStateT state = MovementStateT::NonInitialized;
  // World units per second.
  float _speed = 1;
  // Scale change per unit of height on a path: lower points make the character larger.
  float _scalePerUnit = 0;

  // Faces the target, plays `moveAnimation` looping, moves there in a
  // straight line at `_speed` (OnMoveUpdate on every step), then plays
  // `stateAfterMove` looping and calls OnComplete.
  void MoveTo(engine::Vector3 target, engine::Action OnComplete = nullptr,
              AnimatorState moveAnimation = AnimatorState::walk, AnimatorState stateAfterMove = AnimatorState::Idle,
              engine::Action OnMoveUpdate = nullptr);
  // The same along the points in order, facing each point as its leg starts
  // and scaling by the height it loses or gains.
  void MovePath(std::vector<engine::Vector3> path, engine::Action OnComplete = nullptr,
                AnimatorState moveAnimation = AnimatorState::walk, AnimatorState stateAfterMove = AnimatorState::Idle,
                engine::Action OnMoveUpdate = nullptr);
  // Kills every tween on the transform; no callback runs.
  void Stop();
  // The world position when the component was created.
  engine::Vector3 GetStartPosition() const { return _startPosition; }

 protected:
  void Awake() override;

 private:
  // Rotation about the vertical axis: 0 when the target is to the right, else 180.
  void Face(engine::Vector3 target);
  PersonSkeletonAnimator* Animator();
  // Plays `stateAfterMove` and calls back, while this component lives.
  engine::Action Arrival(AnimatorState stateAfterMove, engine::Action OnComplete);

  engine::Vector3 _startPosition;
  engine::Ref<PersonSkeletonAnimator> _personAnimator;
};

}  // namespace QEV
