#pragma once
// A skeletal animation on a scene object: its skeleton data and the animation
// state that plays it. The state is made when the component is created (or
// earlier, by Initialize); an enabled skeleton on an active object moves on
// by the frame's scaled time at the start of each frame (see
// engine/animation/FrameStepped.h).
#include <memory>
#include <string>

#include "engine/animation/FrameStepped.h"
#include "engine/objects/Component.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class SkeletonAnimation final : public Component {
 public:
  Ref<SkeletonData> skeletonData() const { return data_; }
  // New data gives an existing state a fresh start: no tracks, no listeners.
  void SetSkeletonData(Ref<SkeletonData> data);

  // The state exists.
  bool valid() const { return state_ != nullptr; }
  // Makes the state (afresh when `overwrite`, at the same address) and starts
  // the animation named before, if any, on track 0.
  void Initialize(bool overwrite = false);
  // The state, or null before Initialize.
  AnimationState* state() const { return state_.get(); }

  // The loop flag that setting the animation name uses.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // The animation on track 0 ("" for none). Setting a name plays it on track 0
  // with the loop flag, unless it already plays there with that flag; an
  // empty name clears track 0. Before the state exists the name waits for it.
  std::string AnimationName() const;
  void SetAnimationName(const std::string& name);

 protected:
  void Awake() override { Initialize(); }

 private:
  friend class engine::detail::FrameStepped<SkeletonAnimation>;
  void OnEnable() override;
  void FrameStep();

  bool stepping_ = false;
  Ref<SkeletonData> data_;
  std::unique_ptr<AnimationState> state_;
  bool loop_ = false;
  std::string pendingName_;
};

}  // namespace engine::skeleton
