/*
 * Ties an AnimationState to a scene object and moves it on by the frame's delta time at each
 * FrameStep. The state exists only after Initialize; an animation name set earlier waits in
 * pendingName_ and is played then. The name functions work on track 0 alone.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"

namespace engine::skeleton {

void SkeletonAnimation::SetSkeletonData(Ref<SkeletonData> data) {
  data_ = data;
  // Replaces the state in place, which drops its tracks without raising End.
  if (state_) *state_ = AnimationState(data_, gameObject().name());
}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (state_ && !overwrite) return;
  // A state made again stays at the same address, so pointers to it hold.
  if (state_) *state_ = AnimationState(data_, gameObject().name());
  else state_ = std::make_unique<AnimationState>(data_, gameObject().name());
  if (!pendingName_.empty()) SetAnimationName(std::exchange(pendingName_, {}));
}

std::string SkeletonAnimation::AnimationName() const {
  if (!state_) return pendingName_;
  const TrackEntryPtr current = state_->GetCurrent(0);
  return current ? current->animationName() : std::string();
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
  if (!state_) {
    pendingName_ = name;
    return;
  }
  if (name.empty()) {
    state_->ClearTrack(0);
    return;
  }
  const TrackEntryPtr current = state_->GetCurrent(0);
  // Setting the same name and loop flag again lets the animation run on instead of restarting it.
  if (current && current->animationName() == name && current->loop() == loop_) return;
  state_->SetAnimation(0, name, loop_);
}

void SkeletonAnimation::OnEnable() {
  // The flag keeps a second enable from adding the component twice.
  if (!std::exchange(stepping_, true)) engine::detail::FrameStepped<SkeletonAnimation>::Add(this);
}

void SkeletonAnimation::FrameStep() {
  if (state_) state_->Update(Time::deltaTime());
}

}  // namespace engine::skeleton
