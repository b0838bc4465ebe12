#pragma once
// Plays a skeletal character's animations by state. The end callbacks and
// timed keys run in real time: they keep their time while the game is paused
// (time scale 0, tweens held) and die with this component.
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/objects/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/characters/CharacterRecords.h"
#include "game/characters/CharacterStates.h"

namespace QEV {

class PersonSkeletonAnimator : public engine::Component {
 public:
  AnimatorState animatorState = AnimatorState::Idle;

  // Plays the state's animation on track 0. `OnAnimationEnd` runs after the
  // animation's duration, each key's `OnTime` after duration × actionTime.
  // A state the skeleton has no animation for throws ArgumentException.
  void SwitchAnimation(AnimatorState animState, bool loop = true, engine::Action OnAnimationEnd = nullptr,
                       std::vector<AnimationKeySimulator> animKeys = {});
  // Loops the state; the callback runs after `countRepeat` passes.
  void PlayRepeatAnimation(AnimatorState animState, int countRepeat, engine::Action OnRepeatingAnimationEnd = nullptr);
  // Clears the current animation.
  void ResetAnimation();
  AnimatorState GetState() const { return animatorState; }
  // Seconds of the first animation named after the state; ArgumentException
  // when there is none.
  float GetSpecificAnimationDuration(AnimatorState state) const;
  float GetCurrentAnimationDuration() const { return GetSpecificAnimationDuration(animatorState); }
  engine::skeleton::SkeletonAnimation* GetSkeletonAnimation() const;
  // Puts track 0 at a random time of 0 to 3 s, so that characters do not move in step.
  void SetTrackRandomTime();

  // Not used by the operations; the clothes the character starts in.
  std::vector<ElementOfClothes> _startClothes;

 protected:
  void Awake() override;

 private:
  // Runs `action` after `seconds` of real time, while this component lives.
  void CallAfterRealtime(float seconds, engine::Action action);

  engine::Ref<engine::skeleton::SkeletonAnimation> _skeletonAnimation;
  engine::Ref<engine::SpriteRenderer> _skeletonRenderer;
};

}  // namespace QEV
