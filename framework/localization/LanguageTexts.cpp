/*
 * Each component writes its string when enabled and rewrites it on language and text table events
 * until disabled. The subclasses differ only in how Refresh finds the key.
 */
#include "framework/localization/LanguageTexts.h"

#include "engine/objects/SceneObject.h"
#include "framework/localization/LocalizationManager.h"

namespace QEV {

engine::Text* LocalizedTextBase::text() const { return GetComponent<engine::Text>(); }

void LocalizedTextBase::OnEnable() {
  // Events raised while the component was disabled never reached it, so it catches up before
  // listening.
  Refresh(LocalizationManager::GetLanguage());
  const engine::Delegate<void(Language)> refresh(this, &LocalizedTextBase::Refresh);
  LocalizationManager::OnLanguageLoaded() += refresh;
  LocalizationManager::OnTextTableLoaded() += refresh;
}

void LocalizedTextBase::OnDisable() {
  // Removal relies on this delegate matching the one OnEnable added: same object, same method.
  const engine::Delegate<void(Language)> refresh(this, &LocalizedTextBase::Refresh);
  LocalizationManager::OnLanguageLoaded() -= refresh;
  LocalizationManager::OnTextTableLoaded() -= refresh;
}

void LanguageTextKey::Refresh(Language /*lang*/) {
  engine::Text* shown = text();
  if (!shown) return;
  if (defaultValue.empty()) defaultValue = shown->text();
  shown->SetText(LocalizationManager::GetString(text_key, defaultValue));
}

void LanguageText::Refresh(Language /*lang*/) {
  if (engine::Text* shown = text()) shown->SetText(LocalizationManager::GetString(EnumToString(alias)));
}

}  // namespace QEV
