#pragma once
// A result panel's button: its click loads `scene` through the panel, at
// once and without the scene loader's offers; or, for the levels after
// which an offer may come between (the rate dialogue), switches to it
// through the scene loader.
#include <string>

#include "framework/ui/components/ButtonClickHandler.h"
#include "game/pieces/ResultPanelUI.h"

namespace QEV {

class ResultPanelButton : public ButtonClickHandler {
 public:
  engine::Ref<ResultPanelUI> panel;
  std::string scene;
  bool throughSceneLoader = false;

  void OnButtonClick() override;
};

}  // namespace QEV
