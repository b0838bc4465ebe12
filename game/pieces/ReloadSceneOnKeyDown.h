#pragma once
// A developer's key that loads the active scene again.
#include "engine/input/KeyCode.h"
#include "engine/objects/Component.h"

namespace QEV {

class ReloadSceneOnKeyDown : public engine::Component {
 public:
  engine::KeyCode reloadKey = engine::KeyCode::R;

 protected:
  void Update() override;
};

}  // namespace QEV
