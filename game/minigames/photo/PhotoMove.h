#pragma once
// Scenery that goes round its waypoints for ever: to each in turn (6 units
// below it, at z 0) in `_moveTime` seconds, linear, then on to the next, back
// to the first after the last.
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/routines/Routine.h"

namespace QEV {

class PhotoMove : public engine::Component {
 public:
  static constexpr float kDrop = 6;

  std::vector<engine::Ref<engine::Transform>> _move;
  float _moveTime = 1.5f;
  // The current goal.
  engine::Vector3 tempPos;

 protected:
  void Start() override;

 private:
  engine::Routine Move();
};

}  // namespace QEV
