#pragma once
// A thing to find that also comes alive when found: shortly after, it plays
// its found animation once and then idles.
#include <string>

#include "engine/routines/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/minigames/binoculars/BinocularsObject.h"

namespace QEV {

class BinocularsSkeletonObject : public BinocularsObject {
 public:
  static constexpr float kAnimationDelay = 0.3f;

  std::string _viewedAnimation;
  std::string _idleAnimation;
  engine::Ref<engine::skeleton::SkeletonAnimation> _skeleton;

  float OnView() override;

 private:
  engine::Routine PlayViewed();
};

}  // namespace QEV
