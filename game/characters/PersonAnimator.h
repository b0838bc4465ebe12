#pragma once
// Plays a state-machine character's animations by state: each state fires
// the animator trigger of its name.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/objects/Component.h"
#include "game/characters/CharacterRecords.h"
#include "game/characters/CharacterStates.h"

namespace QEV {

class PersonAnimator : public engine::Component {
 public:
  AnimatorState animatorState = AnimatorState::Idle;

  // Stores the state and fires its trigger; the loop flag, the callback and
  // the keys are not used by a state machine (its controller decides).
  void SwitchAnimation(AnimatorState state, bool loop = false, engine::Action callback = nullptr,
                       std::vector<AnimationKeySimulator> animKeys = {});

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Animator> _animator;
};

}  // namespace QEV
