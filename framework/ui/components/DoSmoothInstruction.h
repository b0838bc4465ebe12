#pragma once
// Moves a float or a 3D vector towards a target at a constant rate, one step
// a frame on any routine runner, so that it arrives after the given duration
// when the frame times add up to it. Each step reports the value; reaching
// the target runs the completion actions once and ends the routine. A
// game-time instruction holds still while the game is paused.
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"

namespace QEV {

class DoSmoothInstruction : public engine::Enumerator {
 public:
  // From `current` to `target` in `duration` seconds; a duration of zero or
  // less starts at the target, so the first step reports it and completes.
  DoSmoothInstruction(float current, float target, float duration, engine::Delegate<void(float)> onChange);
  DoSmoothInstruction(engine::Vector3 current, engine::Vector3 target, float duration,
                      engine::Delegate<void(engine::Vector3)> onChange);

  // Steps with the unscaled frame time.
  DoSmoothInstruction& SetUnscaleTime(bool unscaled);
  // Adds an action run when the target is reached.
  DoSmoothInstruction& OnComplete(engine::Action action);
  // Runs backwards: from the given target to the given start, same rate.
  DoSmoothInstruction& From();

  bool MoveNext() override;
  // Always the next frame.
  engine::Yield Current() const override { return {}; }

  // The float form keeps its value in x (y and z stay 0).
  engine::Vector3 current;
  engine::Vector3 target;
  // Units per second; 0 does not move.
  float multiplier = 0;
  bool likeVector = false;
  bool unscaledTime = false;
  engine::Event<> complete;
  engine::Delegate<void(float)> changeFloat;
  engine::Delegate<void(engine::Vector3)> changeVector;

 private:
  bool finished_ = false;
};

}  // namespace QEV
