/*
 * Runs two independent loops from Start. The children's loop is one routine: wait, send both to
 * opposite sides, resume when the leader arrives. The father's loop is a ring of callbacks, carry,
 * drop, return and take, where the end of each movement or animation starts the next step. If the
 * father or the part a step needs is missing, the ring stops there quietly.
 */
#include "game/menu/MenuPersonController.h"

#include "engine/core/Random.h"

namespace QEV {

void MenuPersonController::Start() {
  // Both children are needed to begin. Later, losing nuka only drops its run, while losing tobrun
  // ends the loop.
  if (tobrun && nuka) StartRoutine(ChildrenLoop());
  if (papa) PapaCarry();
}

engine::Action MenuPersonController::Then(void (MenuPersonController::*step)()) {
  return engine::Action::Owned(this, [this, step] { (this->*step)(); });
}

engine::Routine MenuPersonController::ChildrenLoop() {
  // The wait's predicate captures only `this`: g++ 12 may destroy the
  // temporaries of a co_await twice, which a captured owner would not survive.
  for (bool toLeft = true;; toLeft = !toLeft) {
    co_await engine::WaitForSecondsRealtime{static_cast<float>(engine::Random::Range(5, 8))};
    PersonMovement* leader = tobrun ? tobrun->GetPersonMovement() : nullptr;
    if (!leader) co_return;  // the timing hangs on tobrun
    // Cleared before the move starts, so the previous arrival cannot end this wait and an
    // immediate callback is not overwritten.
    tobrunArrived_ = false;
    leader->MoveTo(toLeft ? kTobrunLeft : kTobrunRight,
                   engine::Action::Owned(this, [this] { tobrunArrived_ = true; }), AnimatorState::run);
    // The follower gets no callback because nothing waits for it; on the first leg it heads for x
    // 14 while the leader heads for -14.
    if (PersonMovement* follower = nuka ? nuka->GetPersonMovement() : nullptr)
      follower->MoveTo(toLeft ? kNukaRight : kNukaLeft, nullptr, AnimatorState::run);
    co_await engine::WaitUntil{[this] { return tobrunArrived_; }};
  }
}

void MenuPersonController::PapaCarry() {
  if (auto* movement = papa ? papa->GetPersonMovement() : nullptr)
    movement->MoveTo(kPapaDrop, Then(&MenuPersonController::PapaDrop), AnimatorState::walk_box);
}

void MenuPersonController::PapaDrop() {
  if (auto* animator = papa ? papa->GetPersonAnimator() : nullptr)
    animator->SwitchAnimation(AnimatorState::drop_box, false, Then(&MenuPersonController::PapaReturn));
}

void MenuPersonController::PapaReturn() {
  if (auto* movement = papa ? papa->GetPersonMovement() : nullptr)
    movement->MoveTo(kPapaTake, Then(&MenuPersonController::PapaTake), AnimatorState::walk_box0);
}

void MenuPersonController::PapaTake() {
  if (auto* animator = papa ? papa->GetPersonAnimator() : nullptr)
    animator->SwitchAnimation(AnimatorState::take_box, false, Then(&MenuPersonController::PapaCarry));
}

}  // namespace QEV
