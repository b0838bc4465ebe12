/*
 * Starts the found animation as a routine beside the base reaction, so OnView returns the base's
 * seconds without adding the 0.3 s delay.
 */
#include "game/minigames/binoculars/BinocularsSkeletonObject.h"

#include "game/world/UtilsSkeleton.h"

namespace QEV {

float BinocularsSkeletonObject::OnView() {
  StartRoutine(PlayViewed());
  return BinocularsObject::OnView();
}

engine::Routine BinocularsSkeletonObject::PlayViewed() {
  co_await engine::WaitForSeconds{kAnimationDelay};
  UtilsSkeleton::SetSkeletonAnimation(_skeleton.get(), _viewedAnimation, _idleAnimation);
}

}  // namespace QEV
