/*
 * Lets the player choose a quality level. Awake applies the saved level and connects the buttons,
 * which move targetLevel through SetLevel. That updates the bar, the name and the saved value at
 * once, while the engine gets the chosen level only in OnDisable.
 */
#include "framework/ui/QualitySettingsMenu.h"

#include <algorithm>

#include "engine/platform/Prefs.h"
#include "engine/platform/QualitySettings.h"

namespace QEV {

void QualitySettingsMenu::Awake() {
  using engine::QualitySettings;
  // The highest index, not the number of levels: six names give 5.
  levelCount = static_cast<int>(QualitySettings::names().size()) - 1;
  // A level saved under other settings may be out of today's range.
  const int saved = std::clamp(engine::Prefs::GetInt(kPrefsKey, QualitySettings::GetQualityLevel()), 0, levelCount);
  if (saved != QualitySettings::GetQualityLevel()) QualitySettings::SetQualityLevel(saved, false);
  if (increaseLevel)
    increaseLevel->OnClick(PointerClickHandler::Listener(this, &QualitySettingsMenu::IncreaseLevel));
  if (decreaseLevel) decreaseLevel->OnClick(PointerClickHandler::Listener(this, &QualitySettingsMenu::DecreseLevel));
}

// Starts from the engine's current level, so closing the menu without a step sets that same level
// again.
void QualitySettingsMenu::OnEnable() { SetLevel(engine::QualitySettings::GetQualityLevel()); }

void QualitySettingsMenu::OnDisable() { engine::QualitySettings::SetQualityLevel(targetLevel, true); }

void QualitySettingsMenu::SetLevel(int level) {
  targetLevel = level;
  if (fillProgress) {
    // A single level fills the whole bar.
    const float fill = levelCount > 0 ? static_cast<float>(level) / static_cast<float>(levelCount) : 1.0f;
    // Level 2 with a highest index of 5 puts the right anchor at 0.4.
    fillProgress->SetAnchorMax({fill, 1});
  }
  if (levelName) levelName->SetText(GetLevelName(level));
  engine::Prefs::SetInt(kPrefsKey, level);
}

void QualitySettingsMenu::IncreaseLevel(const engine::PointerEventData* /*eventData*/) {
  // Stops at the highest level instead of wrapping round.
  if (targetLevel < levelCount) SetLevel(targetLevel + 1);
}

void QualitySettingsMenu::DecreseLevel(const engine::PointerEventData* /*eventData*/) {
  if (targetLevel > 0) SetLevel(targetLevel - 1);
}

std::string QualitySettingsMenu::GetLevelName(int level) {
  const auto& names = engine::QualitySettings::names();
  // An index outside the list gives an empty name instead of reading past its end.
  return level >= 0 && level < static_cast<int>(names.size()) ? names[level] : std::string();
}

}  // namespace QEV
