/*
 * Keeps a row of scene objects and their animators in step through one index, and gives cutscenes
 * their waiting, delayed actions and exit. InitShorts must run before the index is used to reach
 * an animator.
 */
#include "game/cutscenes/ShortMove.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/cutscenes/AnimationWaiter.h"
#include "game/world/SceneLoader.h"

namespace QEV {

void ShortMove::InitShorts() {
  _currentAnimator = 0;
  // Empty entries are kept so that `_shortAnimator[i]` belongs to `_short[i]`. The list is
  // appended to, not cleared, so this is meant to be called once.
  for (const auto& shortObject : _short)
    _shortAnimator.emplace_back(shortObject ? shortObject->GetComponentInChildren<engine::Animator>(true) : nullptr);
}

void ShortMove::Increment() {
  const int next = _currentAnimator + 1;
  // Checked before anything is hidden: with three shorts and index 2, next is 3, so the last short
  // stays visible and the index stays valid.
  if (next >= static_cast<int>(_short.size())) {
    engine::Log::Error("ShortMove: no short after short " + std::to_string(_currentAnimator) + " of " +
                       std::to_string(_short.size()) + " on " + gameObject().name());
    return;
  }
  // An empty slot is passed over without showing anything, but the index still moves on.
  if (_currentAnimator >= 0 && _short[_currentAnimator]) _short[_currentAnimator]->SetActive(false);
  _currentAnimator = next;
  if (_short[_currentAnimator]) _short[_currentAnimator]->SetActive(true);
}

engine::Routine ShortMove::_Waiter(engine::Ref<engine::Animator> animator, std::string animName,
                                   engine::Action actionWhenStartAnimation, engine::Action actionWhenAnimationEnd) {
  return WaitForAnimation(std::move(animator), std::move(animName), std::move(actionWhenStartAnimation),
                          std::move(actionWhenAnimationEnd));
}

void ShortMove::Skip() {
  SceneManagement::SceneLoader::SwitchToScene(_nextScene, TransitionMethod::Default, -1,
                                              engine::LoadSceneMode::Single);
}

void ShortMove::DelayedCall(float delay, engine::Action action) { StartRoutine(WaitAndAct(delay, std::move(action))); }

engine::Routine ShortMove::WaitAndAct(float delay, engine::Action action) {
  co_await engine::WaitForSeconds{delay};
  // Tested after the wait, not when the call is made, because a scene switch may begin during the
  // delay.
  if (SceneManagement::SceneLoaderBase::IsLoadingLevel()) co_return;
  if (action) action();
}

}  // namespace QEV
