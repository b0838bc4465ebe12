#pragma once
// Destroys its object a number of game seconds after its first frame.
#include "engine/objects/Component.h"

namespace QEV {

class DestroyWithDelay : public engine::Component {
 public:
  float seconds = 3;

 protected:
  void Start() override;
};

}  // namespace QEV
