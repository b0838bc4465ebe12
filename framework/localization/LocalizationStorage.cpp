/*
 * Holds the language and shared clips under lower-case names and tracks which language is ready.
 * Derived storages fill the maps and then call SetReadyLanguage, which requests the text table,
 * saves the choice if asked and tells the listeners. The loaded event is static, so listeners stay
 * connected when the storage is replaced.
 */
#include "framework/localization/LocalizationStorage.h"

#include "engine/core/Exception.h"
#include "foundation/utils/Utils.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"

namespace QEV {
namespace {

std::string Lower(std::string text) {
  // Changes ASCII letters only. Adding and finding both use it, so "Door_Open" is found as
  // "door_open".
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool Find(const LocalizationStorage::SoundMap& map, const std::string& name, engine::Ref<engine::AudioClip>& clip) {
  const auto it = map.find(Lower(name));
  if (it == map.end()) return false;
  clip = it->second;
  return true;
}

}  // namespace

Language LocalizationStorage::GetLoadedLang() {
  return loaded_lang == Language::None ? Languages::DetectLanguage(false) : loaded_lang;
}

bool LocalizationStorage::IsLanguageReady() { return loaded_lang != Language::None; }

bool LocalizationStorage::TryGetSoundLang(const std::string& name, engine::Ref<engine::AudioClip>& clip) {
  return Find(language_sounds_, name, clip);
}

bool LocalizationStorage::TryGetSoundNonLang(const std::string& name, engine::Ref<engine::AudioClip>& clip) {
  if (nonlanguage_sounds_.empty()) {
    // With no shared clips at all, the lookup succeeds with a null clip, so GetSound returns null
    // without its "not found" error.
    clip = nullptr;
    return true;
  }
  return Find(nonlanguage_sounds_, name, clip);
}

void LocalizationStorage::AddSound(engine::Ref<engine::AudioClip> clip, bool multilanguage) {
  AddSound(clip, multilanguage ? language_sounds_ : nonlanguage_sounds_);
}

SafeEvent<void(Language)>& LocalizationStorage::OnLanguageLoaded() {
  static SafeEvent<void(Language)> event;
  return event;
}

void LocalizationStorage::AddSound(engine::Ref<engine::AudioClip> clip, SoundMap& dictionary) {
  if (!clip) throw engine::ArgumentNullException("clip");
  const std::string key = Lower(clip->name());
  if (dictionary.contains(key)) {
    // The exception is logged, not thrown: the first clip keeps the name and loading goes on.
    Utils::LogException(engine::ArgumentException("An item with the same key has already been added. Key: " + key, ""),
                        "LocalizationManager: Can't add sound [" + clip->name() + "]");
    return;
  }
  dictionary.emplace(key, clip);
}

void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
  // Set before the event, so that listeners calling GetLanguage already see the new language.
  loaded_lang = lang;
  LocalizationManager::InitLanguageText(lang);
  if (save) Languages::SaveSetting(lang);
  OnLanguageLoaded().Invoke(lang);
}

}  // namespace QEV
