#pragma once
// Switches to `target_scene` on the back key, or from a scene button.
#include "engine/input/KeyCode.h"
#include "engine/objects/Component.h"
#include "framework/scenes/Scenes.h"

namespace QEV {

class SwitchBackToScene : public engine::Component {
 public:
  Scenes target_scene = Scenes::None;

  void ProcessKey(engine::KeyCode key);
  void Action();

 protected:
  void OnEnable() override;
  // The back key stays registered with the key listener.
  void OnDisable() override;
};

}  // namespace QEV
