#pragma once
// Buttons that ask the pause manager for a user pause.
#include "framework/ui/components/ButtonClickHandler.h"

namespace QEV {

// Sets the pause to `pause`.
class PauseButton : public ButtonClickHandler {
 public:
  bool pause = true;
  void OnButtonClick() override;
};

// Flips the pause.
class PauseToggleButton : public ButtonClickHandler {
 public:
  void OnButtonClick() override;
};

}  // namespace QEV
