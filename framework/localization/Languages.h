#pragma once
// The game's language list, detection and choice. The current language itself
// lives in LocalizationManager; this class answers from the project settings,
// the saved choice and the device language.
#include <string>
#include <vector>

#include "foundation/events/SafeEvent.h"
#include "framework/settings/Language.h"

namespace QEV {

class Languages {
 public:
  Languages() = delete;

  // The settings record already numbers the languages; this is that enum.
  using Language = QEV::Language;

  // The saved choice: a Language number, 0 (or missing) for none.
  static constexpr const char* settings_lang_pref = "CurrentLanguage";

  // The settings' `available_languages`, in the settings' order.
  static const std::vector<Language>& available_languages();
  static bool IsAvailable(Language lang);
  // Index in the settings' `localized_local_storage`; -1 for None or absent.
  static int IndexOfLocalStorage(Language lang);
  static bool IsLocalStorage(Language lang) { return IndexOfLocalStorage(lang) >= 0; }

  // Stores the choice and asks for a preference save on the next frame.
  static void SaveSetting(Language lang);
  static void SetLanguage(Language lang);
  // The first available language whose value name is exactly `name`.
  static void SetLanguageByName(const std::string& name);
  static Language GetLanguage();
  static std::string GetLanguageName();
  // English when it is offered or nothing is; else the first offered.
  static Language GetMainLanguage();
  // The available language after the current one, wrapping; the current one
  // when it is not listed.
  static Language GetNextLanguage();
  // The value name of the device language.
  static std::string GetOSLanguage();
  // The device language as a Language (case ignored); English when it names none.
  static Language GetSystemLanguage();
  // The saved choice, else the device language, mapped onto the offered
  // languages when `checkAvailable`.
  static Language DetectLanguage(bool checkAvailable);
  // Belarusian and Ukrainian give Russian, Catalan gives Spanish.
  static Language GetOverrideLanguage(Language lang);
  static bool IsMuslim();

  // The same listener list as LocalizationManager::OnLanguageLoaded.
  static SafeEvent<void(Language)>& OnLangChange();
};

}  // namespace QEV
