#pragma once
// A scene button that switches to a scene: `safeTarget` by name when set,
// else `target`.
#include <string>

#include "framework/scenes/Scenes.h"
#include "framework/ui/components/PointerClickBase.h"

namespace QEV {

class GoToSceneButton : public PointerClickBase {
 public:
  std::string safeTarget;
  // Resets the analytics game mode before the switch.
  bool resetGameMode = false;
  Scenes target = Scenes::None;

  void Click(const engine::PointerEventData* eventData) override;
};

}  // namespace QEV
