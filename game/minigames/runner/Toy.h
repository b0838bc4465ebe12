#pragma once
// One obstacle of the runner: it slides from where it stands to the left of
// the screen at the background's speed, then waits off-screen on the right
// until it is launched again. Its object is tagged "Toy" and carries the
// trigger collider that meets the character.
#include "engine/core/Delegate.h"
#include "engine/objects/Component.h"

namespace QEV {

class Toy : public engine::Component {
 public:
  static constexpr float kExitX = -12;
  static constexpr float kReturnX = 13.5f;

  bool isMoving = false;
  // Scene data: the last obstacle, whose contact ends the game.
  bool isHeap = false;
  float speed = 0;
  // Runs when a slide has reached the left and the toy is back on the right.
  engine::Action onSlideEnd;

  void MoveToy();
  // Pauses the slide where the toy stands.
  void StopMoving();
};

}  // namespace QEV
