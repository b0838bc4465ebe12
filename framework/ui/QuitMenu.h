#pragma once
// The back key asks whether to quit; pressed again it closes the question.
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/objects/Component.h"
#include "framework/ui/WarningPanel.h"

namespace QEV {

class QuitMenu : public engine::Component {
 public:
  std::string localizationKey = "quit_dialogue";
  std::string defaultMessage = "Do you want to quit ?";
  // The open question, if any.
  engine::Ref<WarningPanel> panel;

  // Opens the question, or closes it when it is still on screen.
  void ShowQuitDialogue();
  // The same, for the Escape key only.
  void ShowQuitDialogue(engine::KeyCode key);
  void HideDialogue();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Delegate<void(engine::KeyCode)> BackKey() {
    return engine::Delegate<void(engine::KeyCode)>(this, &QuitMenu::OnKey);
  }
  void OnKey(engine::KeyCode key) { ShowQuitDialogue(key); }
};

}  // namespace QEV
