/*
 * Carries one box from the stack to the throwing place as a single routine, ThrowCase, which
 * awaits the walks and animation lengths in turn. IsBusy is set for the whole routine and cleared
 * on each way out, so ThrowBox can ignore requests meanwhile. StairsLogic owns the stack: the
 * routine asks it for a box on arrival and asks again before throwing.
 */
#include "game/minigames/stairs/ChildController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/stairs/Box.h"
#include "game/minigames/stairs/StairsLogic.h"

namespace QEV::Stairs {

namespace tw = engine::tween;

namespace {
constexpr const char* kIsMove = "isMove";
constexpr const char* kThrowTrigger = "throwBox";
constexpr const char* kEndTrigger = "End";
}  // namespace

void ChildController::Start() {
  _manager = StairsLogic::Find();
  _animator = GetComponent<engine::Animator>();
  _box = gameObject().GetComponentInChildren<Box>(true);
  if (!_manager) engine::Log::Error("ChildController: no object tagged \"GameController\" for " + name());
  if (!_animator) engine::Log::Error("ChildController: no animator on " + name());
}

void ChildController::ThrowBox() {
  if (IsBusy) return;
  StartRoutine(ThrowCase());
}

float ChildController::CurrentStateLength() const {
  return _animator ? _animator->GetCurrentAnimatorStateInfo(0).length : 0;
}

engine::Routine ChildController::MoveTo(engine::Vector3 target, float speed) {
  const tw::Tween move =
      tw::Move(transform(), target, speed).SetSpeedBased().SetEase(tw::Ease::Linear).SetLink(this);
  // Ends when the tween is no longer active, whether it arrived or was killed.
  co_await engine::WaitWhile{[move] { return move.IsActive(); }};
}

engine::Routine ChildController::ThrowCase() {
  IsBusy = true;
  Turn(Direction::Right);
  if (_animator) _animator->SetBool(kIsMove, true);
  // At the default Speed of 1.5, a 6-unit way takes 2 s to the stack and 4 s back.
  if (TakePosition) co_await MoveTo(TakePosition->position(), 2 * Speed);

  if (_animator) _animator->SetBool(kIsMove, false);
  // The box vanishes from the stack halfway through the state's length, and the other half is
  // waited out after the take.
  co_await engine::WaitForSeconds{CurrentStateLength() / 2};
  // A thrower sent off while another took the last box finds the stack
  // empty: it ends instead of throwing a box it never took.
  if (!_manager || !_manager->TakeBox()) {
    if (_animator) _animator->SetTrigger(kEndTrigger);
    IsBusy = false;
    co_return;
  }
  co_await engine::WaitForSeconds{CurrentStateLength() / 2};

  Turn(Direction::Left);
  if (_animator) _animator->SetBool(kIsMove, true);
  if (ThrowPosition) co_await MoveTo(ThrowPosition->position(), Speed);

  // Asked after the take, so whoever took the last box does not throw it: with 10 boxes the tenth
  // take makes the index 10, and the answer is false.
  if (_manager && _manager->IsNeedCatchBox()) {
    const float flight = Throw();
    co_await engine::WaitForSeconds{flight};
  } else if (_animator) {
    _animator->SetTrigger(kEndTrigger);
  }
  IsBusy = false;
}

float ChildController::Throw() {
  Turn(engine::Random::Range(0, 2) == 0 ? Direction::Left : Direction::Right);
  // Must come before the flight, because Box ignores catches and drops while it is out of play.
  if (_box) _box->PutInPlay();
  if (!_animator) return 0;
  _animator->SetTrigger(kThrowTrigger);
  _animator->SetBool(kIsMove, false);
  return CurrentStateLength();
}

void ChildController::Turn(Direction direction) {
  const engine::Vector3 scale = transform().localScale();
  // The absolute value makes the result independent of the present side, so turning the same way
  // twice changes nothing.
  const float x = std::fabs(scale.x);
  transform().SetLocalScale({direction == Direction::Left ? x : -x, scale.y, 1});
}

}  // namespace QEV::Stairs
