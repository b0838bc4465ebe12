#include "framework/localization/LangToggle.h"

#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"

namespace QEV {

void LangToggle::Awake() {
  if (!Languages::IsAvailable(lang)) {
    gameObject().SetActive(false);
    return;
  }
  ToggleButton::Awake();
}

void LangToggle::Start() {
  if (lang == LocalizationManager::GetLanguage()) SetToggle(true);
  initialized = true;
}

// Turning off needs nothing: the menu's toggle group turns the previous one off.
void LangToggle::OnValueChanged(bool isOn) {
  if (isOn && initialized) Languages::SetLanguage(lang);
}

}  // namespace QEV
