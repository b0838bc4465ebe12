/*
 * Turns a character state into the animator trigger of the same name. The animator is looked up in
 * Awake and, while still missing, again in Start and on every switch, so one added later is picked
 * up.
 */
#include "game/characters/PersonAnimator.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"

namespace QEV {

void PersonAnimator::Awake() { _animator = GetComponent<engine::Animator>(); }

void PersonAnimator::Start() {
  if (!_animator) _animator = GetComponent<engine::Animator>();
  if (!_animator) engine::Log::Error("There is no animator on object");
}

void PersonAnimator::SwitchAnimation(AnimatorState state, bool, engine::Action, std::vector<AnimationKeySimulator>) {
  animatorState = state;
  if (!_animator) _animator = GetComponent<engine::Animator>();
  // Without an animator the state is still recorded, but nothing plays.
  if (_animator) _animator->SetTrigger(AnimationName(state));
}

}  // namespace QEV
