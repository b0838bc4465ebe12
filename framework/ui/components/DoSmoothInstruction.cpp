/*
 * Both constructors turn the duration into a rate, and MoveNext then uses that rate for each step.
 * A step moves the value, reports it through the matching delegate and tests for arrival, so the
 * final value is reported before the completion actions run. The float form shares the vector
 * fields and moves only x.
 */
#include "framework/ui/components/DoSmoothInstruction.h"

#include <utility>

#include "engine/core/Time.h"
#include "foundation/utils/Utils.h"

namespace QEV {
namespace {

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxDistance) {
  const engine::Vector3 gap = to - from;
  const float distance = gap.magnitude();
  // Landing on the target avoids overshoot, and the zero test avoids a division by zero. Otherwise
  // a gap of (3, 4, 0) with a step of 1 has length 5 and moves by (0.6, 0.8, 0).
  if (distance <= maxDistance || distance == 0) return to;
  return from + gap * (maxDistance / distance);
}

// Equal within the float noise of a walk of many steps.
bool Approximately(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  // Compares the squared distance, so the tolerance is about 0.00001 units.
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

DoSmoothInstruction::DoSmoothInstruction(float current_, float target_, float duration,
                                         engine::Delegate<void(float)> onChange)
    : current(current_, 0, 0), target(target_, 0, 0), changeFloat(std::move(onChange)) {
  if (duration > 0) {
    multiplier = Utils::CalcMultiplier(current_, target_, duration);
  } else {
    current = target;
  }
}

DoSmoothInstruction::DoSmoothInstruction(engine::Vector3 current_, engine::Vector3 target_, float duration,
                                         engine::Delegate<void(engine::Vector3)> onChange)
    : current(current_), target(target_), likeVector(true), changeVector(std::move(onChange)) {
  if (duration > 0) {
    multiplier = Utils::CalcMultiplier(current_, target_, duration);
  } else {
    current = target;
  }
}

DoSmoothInstruction& DoSmoothInstruction::SetUnscaleTime(bool unscaled) {
  unscaledTime = unscaled;
  return *this;
}

DoSmoothInstruction& DoSmoothInstruction::OnComplete(engine::Action action) {
  complete += std::move(action);
  return *this;
}

DoSmoothInstruction& DoSmoothInstruction::From() {
  std::swap(current, target);
  return *this;
}

bool DoSmoothInstruction::MoveNext() {
  if (finished_) return false;
  if (multiplier != 0) {
    const float delta = unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float step = delta * multiplier;
    if (likeVector) {
      current = MoveTowards(current, target, step);
    } else {
      current.x = engine::MoveTowards(current.x, target.x, step);
    }
  }
  if (changeFloat) changeFloat(current.x);
  if (changeVector) changeVector(current);
  if (!Approximately(current, target)) return true;
  // Set before the actions run, so a completion action that steps this instruction again gets
  // false instead of completing twice.
  finished_ = true;
  complete.Invoke();
  return false;
}

}  // namespace QEV
