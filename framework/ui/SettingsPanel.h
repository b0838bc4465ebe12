#pragma once
// The settings dialogue; others follow whether it is shown.
#include "framework/ui/DialoguePanel.h"

namespace QEV {

class SettingsPanel : public DialoguePanel {
 public:
  SettingsPanel() {
    anim_duration = 0.2f;
    disable_on_overlap_view = true;
  }
  // The panel's own visibility listeners.
  engine::Event<bool>& OnSettingsShown() { return OnVisibleChanged; }
};

}  // namespace QEV
