#pragma once
// Keeps its object at the main camera's x and y (z 0), each frame.
#include "engine/objects/Component.h"

namespace QEV {

class PointControllMoveCam : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace QEV
