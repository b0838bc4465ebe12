/*
 * Awake copies the configured speed into the step, and Update adds that step to the local angles
 * and writes them back within one turn.
 */
#include "framework/ui/components/EndlessRotation.h"

#include <cmath>

#include "engine/objects/Transform.h"

namespace QEV {
namespace {

// Into [0, 360), so the angle stays exact however long it spins.
float Wrap(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which is outside the range.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

void EndlessRotation::SetSpeed(engine::Vector3 angles) {
  current_speed = angles;
  rotate_per_frame = angles;
}

void EndlessRotation::Awake() { SetSpeed(current_speed); }

void EndlessRotation::Update() {
  const engine::Vector3 e = transform().localEulerAngles() + rotate_per_frame;
  transform().SetLocalEulerAngles({Wrap(e.x), Wrap(e.y), Wrap(e.z)});
}

}  // namespace QEV
