/*
 * Shows a character state by setting the skeleton's animation of the same name, and times
 * callbacks from that animation's length in the skeleton data. The timing does not listen to the
 * skeleton: each callback becomes its own routine on this component that waits a computed number
 * of real seconds. A later switch does not cancel callbacks already scheduled by an earlier one.
 */
#include "game/characters/PersonSkeletonAnimator.h"

#include <utility>

#include "engine/core/Exception.h"
#include "engine/core/Random.h"
#include "engine/objects/SceneObject.h"

namespace QEV {
namespace {

// Takes the action by value, so the routine keeps its own copy across the wait.
engine::Routine AfterRealtime(float seconds, engine::Action action) {
  co_await engine::WaitForSecondsRealtime{seconds};
  action();
}

}  // namespace

void PersonSkeletonAnimator::Awake() {
  _skeletonAnimation = GetComponent<engine::skeleton::SkeletonAnimation>();
  _skeletonRenderer = GetComponent<engine::SpriteRenderer>();
}

engine::skeleton::SkeletonAnimation* PersonSkeletonAnimator::GetSkeletonAnimation() const {
  if (_skeletonAnimation) return _skeletonAnimation.get();
  // This method is const and so does not store what it finds; a skeleton added after Awake is
  // searched for again on each call.
  return GetComponent<engine::skeleton::SkeletonAnimation>();
}

void PersonSkeletonAnimator::SwitchAnimation(AnimatorState animState, bool loop, engine::Action OnAnimationEnd,
                                             std::vector<AnimationKeySimulator> animKeys) {
  // Recorded before the skeleton is checked, so the state has changed even when the call throws.
  animatorState = animState;
  engine::skeleton::SkeletonAnimation* skeleton = GetSkeletonAnimation();
  if (!skeleton) throw engine::InvalidOperationException("PersonSkeletonAnimator: no skeleton on " + name());
  // The loop flag is set before the name, so that it is already in place when the animation is
  // chosen.
  skeleton->SetLoop(loop);
  skeleton->SetAnimationName(AnimationName(animState));
  // The duration is needed only for timing, so a plain switch ends here without looking it up.
  if (!OnAnimationEnd && animKeys.empty()) return;

  const float duration = GetSpecificAnimationDuration(animState);
  // Fires once after a single pass, even when the animation loops.
  if (OnAnimationEnd) CallAfterRealtime(duration, std::move(OnAnimationEnd));
  // actionTime is a fraction of the duration: for a 2 s animation, 0.25 fires after 0.5 s. Keys
  // without an action are skipped.
  for (auto& key : animKeys)
    if (key.OnTime) CallAfterRealtime(duration * key.actionTime, std::move(key.OnTime));
}

void PersonSkeletonAnimator::PlayRepeatAnimation(AnimatorState animState, int countRepeat,
                                                 engine::Action OnRepeatingAnimationEnd) {
  // The loop is not stopped after the last pass; a 1.5 s animation with countRepeat 3 calls back
  // after 4.5 s and plays on until the next switch.
  SwitchAnimation(animState, true);
  if (OnRepeatingAnimationEnd)
    CallAfterRealtime(GetSpecificAnimationDuration(animState) * static_cast<float>(countRepeat),
                      std::move(OnRepeatingAnimationEnd));
}

void PersonSkeletonAnimator::ResetAnimation() {
  if (auto* skeleton = GetSkeletonAnimation()) skeleton->SetAnimationName("");
}

float PersonSkeletonAnimator::GetSpecificAnimationDuration(AnimatorState state) const {
  const std::string animation = AnimationName(state);
  auto* skeleton = GetSkeletonAnimation();
  const auto* info =
      skeleton && skeleton->skeletonData() ? skeleton->skeletonData()->FindAnimation(animation) : nullptr;
  // One test covers three cases: no skeleton, a skeleton without data, and data without this
  // animation.
  if (!info)
    throw engine::ArgumentException("PersonSkeletonAnimator: " + name() + " has no animation " + animation, "state");
  return info->duration;
}

void PersonSkeletonAnimator::SetTrackRandomTime() {
  auto* skeleton = GetSkeletonAnimation();
  // A skeleton without a state, or with nothing on track 0, is left as it is.
  if (!skeleton || !skeleton->state()) return;
  if (auto entry = skeleton->state()->GetCurrent(0)) entry->SetTrackTime(engine::Random::Range(0.0f, 3.0f));
}

void PersonSkeletonAnimator::CallAfterRealtime(float seconds, engine::Action action) {
  StartRoutine(AfterRealtime(seconds, std::move(action)));
}

}  // namespace QEV
