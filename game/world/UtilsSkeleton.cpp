/*
 * Starts one or two clips on a skeleton, either at once or by calling itself again after a random
 * wait.
 */
#include "game/world/UtilsSkeleton.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "foundation/core/DelayedCallHandler.h"

namespace QEV {

void UtilsSkeleton::SetSkeletonAnimation(engine::skeleton::SkeletonAnimation* anim, const std::string& clip1,
                                         const std::string& clip2, bool delay, float from, float to) {
  if (!anim) {
    engine::Log::Debug("SetAnimation: Animation is null");
    return;
  }
  // Must come before state() is used further down, which needs an initialised skeleton.
  if (!anim->valid()) anim->Initialize();

  if (delay) {
    const float wait = engine::Random::Range(from, to);
    const engine::Ref<engine::skeleton::SkeletonAnimation> handle(anim);
    DelayedCallHandler::Invoke(engine::Action::Owned(anim, [handle, clip1, clip2] {
                                 // Delay is left at its default of false, so this second call
                                 // plays at once instead of waiting again.
                                 SetSkeletonAnimation(handle.get(), clip1, clip2);
                               }),
                               wait, false, false);
    return;
  }

  // An empty clip1 ends the call even when clip2 is named; clip2 never plays alone.
  if (clip1.empty()) return;
  engine::skeleton::AnimationState* state = anim->state();
  state->SetAnimation(0, clip1, clip2.empty());
  if (!clip2.empty()) state->AddAnimation(0, clip2, true, 0);
}

}  // namespace QEV
