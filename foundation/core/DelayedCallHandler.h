#pragma once
// Delayed and repeating calls in real or game time, on top of RoutineHandler.
// Calls are bound to the active scene unless marked undestroyable; a delay
// shorter than the last frame becomes a next-frame call.
#include "engine/core/Delegate.h"
#include "engine/routines/Routine.h"

namespace QEV {

class DelayedCallHandler {
 public:
  // After `t` real seconds; survives scene changes unless told otherwise.
  static engine::RoutineHandle DelayedCall(engine::Action callback, float t, bool undestroyable = true);
  // After `t` game seconds.
  static engine::RoutineHandle DelayedCallScaled(engine::Action callback, float t, bool undestroyable = true);
  // After `time` seconds; gives no handle when it became a next-frame call.
  // Throws for a null callback.
  static engine::RoutineHandle Invoke(engine::Action callback, float time, bool realtime = false,
                                      bool undestroyable = false);
  // Every `repeat_rate` seconds, the first after one period. Throws for a null
  // callback or a rate of zero or less.
  static engine::RoutineHandle InvokeRepeating(engine::Action callback, float repeat_rate, bool realtime = false,
                                               bool undestroyable = false);
};

}  // namespace QEV
