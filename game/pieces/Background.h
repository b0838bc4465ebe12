#pragma once
// An endless horizontal scroll from right to left: once started with
// `MoveForever` the object moves to its exit point beyond the screen's left
// edge at `speed` units a second, re-enters beyond the right edge and goes on.
#include <array>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"

namespace QEV {

class Background : public engine::Component {
 public:
  // Units a second, shared by every background; each one's start sets it to
  // kStartSpeed. Read at the start of each leg.
  static constexpr float kStartSpeed = 11;
  static inline float speed = kStartSpeed;

  bool isMoving = false;
  // The re-entry point and the exit point, set when the background starts.
  std::array<engine::Vector3, 2> targetPosition{};

  void MoveForever();
  // Pauses the scroll where it is; the caller clears `isMoving`.
  void StopMoving();

 protected:
  void Start() override;
};

}  // namespace QEV
