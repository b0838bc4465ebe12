#pragma once
// Turns its object by a fixed step every frame, however long the frame and
// whatever the time scale, so a busy indicator keeps spinning while the game
// is paused.
#include "engine/core/Math.h"
#include "engine/objects/Component.h"

namespace QEV {

class EndlessRotation : public engine::Component {
 public:
  // Euler angles in degrees per frame.
  engine::Vector3 current_speed{0, 0, 1};
  // The step made from the speed. Transforms turn about z, where Euler steps
  // compose by adding, so the step stays in Euler angles.
  engine::Vector3 rotate_per_frame;

  engine::Vector3 speed() const { return current_speed; }
  void SetSpeed(engine::Vector3 angles);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace QEV
