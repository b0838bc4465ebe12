/*
 * Toggles a quit question with the back key while the component is enabled. KeyListener delivers
 * the key, and the stored panel reference tells whether to open or close.
 */
#include "framework/ui/QuitMenu.h"

#include "engine/platform/Application.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/KeyListener.h"

namespace QEV {

void QuitMenu::OnEnable() { KeyListener::AddKey(engine::KeyCode::Escape, BackKey()); }

void QuitMenu::OnDisable() { KeyListener::OnKeyPressed -= BackKey(); }

void QuitMenu::ShowQuitDialogue(engine::KeyCode key) {
  // KeyListener reports every listed key, so others are dropped here.
  if (key == engine::KeyCode::Escape) ShowQuitDialogue();
}

void QuitMenu::ShowQuitDialogue() {
  // The reference can outlast its dialogue, so disposed is checked as well; a disposed one is
  // replaced by a new question.
  if (panel && !panel->disposed) {
    HideDialogue();
    return;
  }
  panel = engine::Ref<WarningPanel>(&WarningPanel::Show(LocalizationManager::GetString(localizationKey, defaultMessage), false, true)
               .OnAccept([] { engine::Application::Quit(); }, false)
               .OnCancel(nullptr, true)
               .OnFadeClick(nullptr, true));
}

void QuitMenu::HideDialogue() {
  if (panel) panel->HideMessage();
  panel.reset();
}

}  // namespace QEV
