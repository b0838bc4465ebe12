/*
 * Runs a looping coroutine between enable and disable, keeping its handle so that disabling can
 * stop it.
 */
#include "game/pieces/ThrobbingButton.h"

#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"

namespace QEV {

void ThrobbingButton::OnEnable() { routine_ = StartRoutine(Throb()); }

void ThrobbingButton::OnDisable() {
  StopRoutine(routine_);
  routine_ = {};
}

engine::Routine ThrobbingButton::Throb() {
  while (true) {
    co_await engine::WaitForSeconds{kPause};
    // Not awaited: a punch lasts 1.5 seconds and the next comes 3 seconds later, so punches never
    // overlap.
    engine::tween::PunchScale(transform(), kPunch, kPunchDuration, kVibrato, kElasticity);
  }
}

}  // namespace QEV
