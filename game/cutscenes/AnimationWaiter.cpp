/*
 * Polls an animator in two phases, first until the named state is current, then until it has
 * finished or been left. No frame passes between the phases, and the animator is checked anew
 * after every wait because it may be destroyed in between.
 */
#include "game/cutscenes/AnimationWaiter.h"

#include <utility>

#include "engine/core/Log.h"

namespace QEV {
namespace {

constexpr int kLayer = 0;
// One full pass of the state, as the integer 1 compared with a float.
constexpr int kEndThreshold = 1;

bool Lost(const engine::Ref<engine::Animator>& animator, const std::string& animName) {
  if (animator) return false;
  engine::Log::Error("ShortMove: no animator to wait for \"" + animName + "\"");
  return true;
}

}  // namespace

engine::Routine WaitForAnimation(engine::Ref<engine::Animator> animator, std::string animName,
                                 engine::Action actionWhenStartAnimation, engine::Action actionWhenAnimationEnd) {
  while (true) {
    if (Lost(animator, animName)) co_return;
    if (animator->GetCurrentAnimatorStateInfo(kLayer).IsName(animName)) break;
    co_await engine::NextFrame{};
  }
  if (actionWhenStartAnimation) actionWhenStartAnimation();
  while (true) {
    if (Lost(animator, animName)) co_return;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(kLayer);
    // Normalized time counts passes, so 0.5 is halfway and 1 is one full pass; a looping state
    // therefore also ends here after its first pass. Leaving the state early counts as an end too.
    if (!info.IsName(animName) || info.normalizedTime >= static_cast<float>(kEndThreshold)) break;
    co_await engine::NextFrame{};
  }
  if (actionWhenAnimationEnd) actionWhenAnimationEnd();
}

}  // namespace QEV
