#pragma once
// The game's one-call start of a skeletal animation.
#include <string>

namespace engine::skeleton {
class SkeletonAnimation;
}

namespace QEV {

class UtilsSkeleton {
 public:
  UtilsSkeleton() = delete;

  // Plays `clip1` on track 0, looping when `clip2` is empty; otherwise `clip1`
  // plays once and `clip2` loops after it. With `delay` the start waits a
  // random time from `from` to `to` in scaled game time; the wait dies with
  // the skeleton's object and with its scene. A null `anim` is logged.
  static void SetSkeletonAnimation(engine::skeleton::SkeletonAnimation* anim, const std::string& clip1,
                                   const std::string& clip2 = "", bool delay = false, float from = 0, float to = 0);
};

}  // namespace QEV
