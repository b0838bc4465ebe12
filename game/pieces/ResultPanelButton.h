#pragma once
// A result panel's button: its click loads `scene` through the panel.
#include <string>

#include "framework/ui/components/ButtonClickHandler.h"
#include "game/pieces/ResultPanelUI.h"

namespace QEV {

class ResultPanelButton : public ButtonClickHandler {
 public:
  engine::Ref<ResultPanelUI> panel;
  std::string scene;

  void OnButtonClick() override;
};

}  // namespace QEV
