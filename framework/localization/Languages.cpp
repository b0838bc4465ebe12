/*
 * Decides which language the game should use and passes changes on to LocalizationManager, keeping
 * no state of its own. Detection starts from the saved number and goes on to the device language;
 * the list of offered languages is read from the project settings on each call. SetLanguage does
 * not write the preference itself: the storage calls SaveSetting once it has made a language
 * ready.
 */
#include "foundation/utils/Utils.h"
#include "framework/localization/Languages.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "foundation/core/NextFrameCall.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/settings/QEVSettings.h"

namespace QEV {
namespace {

constexpr bool kDebugBuild = Utils::isDebugBuild();

bool Contains(const std::vector<Language>& list, Language lang) {
  return std::find(list.begin(), list.end(), lang) != list.end();
}

// The saved choice, None when there is none. A number that is no Language
// value (an edited or foreign preference file) counts as no choice.
Language SavedLanguage() {
  const int saved = engine::Prefs::GetInt(Languages::settings_lang_pref, 0);
  if (saved == 0) return Language::None;
  Language lang = Language::None;
  // The number is parsed as text so that the enum's own parser decides whether it stands for a
  // language.
  if (!EnumTryParse(std::to_string(saved), lang)) {
    engine::Log::Warning("Languages: the saved " + std::string(Languages::settings_lang_pref) + " " +
                         std::to_string(saved) + " is no language; the device language is used");
    return Language::None;
  }
  return lang;
}

}  // namespace

const std::vector<Language>& Languages::available_languages() { return QEVSettings::settings().available_languages; }

bool Languages::IsAvailable(Language lang) { return Contains(available_languages(), lang); }

int Languages::IndexOfLocalStorage(Language lang) {
  // None gives -1 even if the settings list contains it. With a list of English and French, French
  // gives 1.
  if (lang == Language::None) return -1;
  const auto& local = QEVSettings::settings().localized_local_storage;
  const auto it = std::find(local.begin(), local.end(), lang);
  return it == local.end() ? -1 : static_cast<int>(it - local.begin());
}

void Languages::SaveSetting(Language lang) {
  // Saving None stores 0, which SavedLanguage reads back as no choice.
  engine::Prefs::SetInt(settings_lang_pref, static_cast<int>(lang));
  NextFrameCall::SavePrefs();
}

void Languages::SetLanguage(Language lang) {
  if (kDebugBuild) engine::Log::Debug("Languages: SetLanguage to " + EnumToString(lang));
  LocalizationManager::SetLanguage(lang);
}

void Languages::SetLanguageByName(const std::string& name) {
  // A name that matches no offered language leaves the current one unchanged.
  for (Language lang : available_languages()) {
    if (EnumToString(lang) == name) {
      SetLanguage(lang);
      return;
    }
  }
}

Language Languages::GetLanguage() { return LocalizationManager::GetLanguage(); }

std::string Languages::GetLanguageName() { return EnumToString(GetLanguage()); }

Language Languages::GetMainLanguage() {
  const auto& list = available_languages();
  // An empty list ends here, so front() below always has an element to return.
  if (list.empty() || Contains(list, Language::English)) return Language::English;
  return list.front();
}

Language Languages::GetNextLanguage() {
  const Language current = GetLanguage();
  const auto& list = available_languages();
  const auto it = std::find(list.begin(), list.end(), current);
  if (it == list.end()) return current;
  // With English, French and Russian offered, French leads to Russian and Russian wraps to
  // English. A list of one language leads back to itself.
  return std::next(it) == list.end() ? list.front() : *std::next(it);
}

std::string Languages::GetOSLanguage() { return engine::ToString(engine::Application::systemLanguage()); }

Language Languages::GetSystemLanguage() {
  const std::string name = GetOSLanguage();
  if (kDebugBuild) engine::Log::Debug("Device language is " + name);
  Language lang = Language::English;
  // "None" names no device language either.
  if (EnumTryParse(name, lang, true) && lang != Language::None) return lang;
  return Language::English;
}

Language Languages::DetectLanguage(bool checkAvailable) {
  const Language saved = SavedLanguage();
  if (saved != Language::None) return saved;
  const Language device = GetSystemLanguage();
  if (!checkAvailable || IsAvailable(device)) return device;
  // Reached only when the device language is not offered. A Ukrainian device gets Russian if the
  // project offers it; if the project offers only French and German, the main language, here
  // French, is used.
  const Language mapped = GetOverrideLanguage(device);
  if (IsAvailable(mapped)) return mapped;
  return GetMainLanguage();
}

Language Languages::GetOverrideLanguage(Language lang) {
  switch (lang) {
    case Language::Belarusian:
    case Language::Ukrainian: return Language::Russian;
    case Language::Catalan: return Language::Spanish;
    default: return lang;
  }
}

bool Languages::IsMuslim() {
  static constexpr std::array<const char*, 8> kNames = {"Kazakh",     "Albanian", "Kyrgyz", "Sinhala",
                                                        "Turkish",    "Indonesian", "Arabic", "Bengali"};
  // Compares the device language's name, with exact case, so the language chosen in the game has
  // no influence on the answer.
  const std::string name = GetOSLanguage();
  return std::any_of(kNames.begin(), kNames.end(), [&](const char* n) { return name == n; });
}

SafeEvent<void(Language)>& Languages::OnLangChange() { return LocalizationStorage::OnLanguageLoaded(); }

}  // namespace QEV
