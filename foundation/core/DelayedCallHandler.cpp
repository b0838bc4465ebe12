/*
 * Turns delay requests into RoutineHandler routines, inverting `undestroyable` into the
 * scene-binding flag. The first two methods pass an engine wait instruction, while the other two
 * check the callback and build the Wait themselves.
 */
#include "foundation/core/DelayedCallHandler.h"

#include "engine/core/Exception.h"
#include "engine/core/Time.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"

namespace QEV {

engine::RoutineHandle DelayedCallHandler::DelayedCall(engine::Action callback, float t, bool undestroyable) {
  return RoutineHandler::Start(engine::WaitForSecondsRealtime{t}, std::move(callback), !undestroyable, false);
}

engine::RoutineHandle DelayedCallHandler::DelayedCallScaled(engine::Action callback, float t, bool undestroyable) {
  return RoutineHandler::Start(engine::WaitForSeconds{t}, std::move(callback), !undestroyable, false);
}

engine::RoutineHandle DelayedCallHandler::Invoke(engine::Action callback, float time, bool realtime,
                                                 bool undestroyable) {
  if (!callback) throw engine::ArgumentNullException("callback");
  // With a deltaTime of 0.016, a time of 0.01, zero or less goes to the queue, where `realtime`
  // and `undestroyable` have no effect; exactly 0.016 still starts a routine.
  if (time < engine::Time::deltaTime()) {
    NextFrameCall::Add(std::move(callback));
    return {};
  }
  return RoutineHandler::Start(std::make_shared<RoutineHandler::Wait>(time, std::move(callback), false, realtime),
                               !undestroyable);
}

engine::RoutineHandle DelayedCallHandler::InvokeRepeating(engine::Action callback, float repeat_rate, bool realtime,
                                                          bool undestroyable) {
  if (!callback) throw engine::ArgumentNullException("callback");
  if (repeat_rate <= 0) throw engine::ArgumentException("cannot be zero", "repeat_rate");
  // One Wait serves the whole series by re-arming itself after each call, so the returned handle
  // stands for all the repeats.
  return RoutineHandler::Start(
      std::make_shared<RoutineHandler::Wait>(repeat_rate, std::move(callback), true, realtime), !undestroyable);
}

}  // namespace QEV
