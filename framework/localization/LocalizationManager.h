#pragma once
// The one entry for the current language: its storage (voice clips, loaded
// language), its text table and the loaded event. Main thread only.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "foundation/events/SafeEvent.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/localization/LocalizationText.h"
#include "framework/settings/Language.h"
#include "framework/settings/TextFormat.h"

namespace QEV {

class LocalizationManager {
 public:
  LocalizationManager() = delete;

  // Keeps the storage and makes `target` ready, or the detected language for None.
  static void Initialize(std::shared_ptr<LocalizationStorage> storage, Language target);
  static void SetLanguage(Language lang);
  // The storage's loaded language; the detection (without availability
  // check) while there is no storage.
  static Language GetLanguage();

  static std::string GetString(const std::string& key) { return GetString(key, LocalizationText::missing_text); }
  // The current table's text; without a table the default (and an error line
  // when the project uses text tables).
  static std::string GetString(const std::string& key, const std::string& defValue);
  // The current language's clip, else the shared one; null when neither has it.
  static engine::Ref<engine::AudioClip> GetSound(const std::string& name);
  static void AddSound(engine::Ref<engine::AudioClip> clip, bool multilanguage);

  // Requests the language's text table through a loadable that the next scene
  // switch finishes (or that starts at once outside the start scene).
  static void InitLanguageText(Language lang);
  // The result of a table load. Only the table last asked for becomes
  // current; a failure falls back to the main language's table.
  static void ResultLoadTextHandler(std::shared_ptr<LocalizationText> result, bool successfully, Language lang);
  // ".json", ".xml" or "" for formats that are not downloaded.
  static std::string FileExtension(TextFormat format);

  static const std::shared_ptr<LocalizationStorage>& storage();
  static void SetStorage(std::shared_ptr<LocalizationStorage> storage);
  static const std::shared_ptr<LocalizationText>& localization_text();
  static void SetLocalizationText(std::shared_ptr<LocalizationText> text);
  // The language of the current table; None without one.
  static Language loaded_text_lang();

  static SafeEvent<void(Language)>& OnLanguageLoaded() { return LocalizationStorage::OnLanguageLoaded(); }
  // Raised with the table's language when a text table becomes current, which
  // for a downloaded table is after the language was loaded.
  static SafeEvent<void(Language)>& OnTextTableLoaded();
};

}  // namespace QEV
