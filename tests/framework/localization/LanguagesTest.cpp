/*
 * Checks how the current language is chosen, saved, stepped through and switched. The table-driven
 * tests rewrite the settings and the saved preference for each row and then ask Languages
 * directly, with no storage set up. The others initialize LocalizationManager with real resources
 * and follow a choice through the change event and the preference. Languages and
 * LocalizationManager share one language and one listener list, so a test may act on one and check
 * the other.
 */
#include "framework/localization/Languages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "LocalizationTestSupport.h"

namespace QEV {
namespace {

using engine::SystemLanguage;

// Builds the JSON array for the settings: English and Russian give ["English", "Russian"], and no
// names give []. Names are not escaped, so they must hold no quotes or backslashes.
std::string LanguageList(const std::vector<std::string>& names) {
  std::string list;
  for (const auto& name : names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
  return "[" + list + "]";
}

TEST(Languages, DetectionFromSavedChoiceDeviceAndOfferedLanguages) {
  struct Case {
    SystemLanguage device;
    std::vector<std::string> offered;
    // The language's number as stored in the preferences; 0 means that nothing was chosen yet.
    int saved;
    bool checkAvailable;
    Language expected;
  };
  const std::vector<Case> cases = {
      {SystemLanguage::Ukrainian, {"English", "Russian"}, 0, true, Language::Russian},
      {SystemLanguage::Belarusian, {"English", "Russian"}, 0, true, Language::Russian},
      {SystemLanguage::Catalan, {"English", "Spanish"}, 0, true, Language::Spanish},
      {SystemLanguage::Catalan, {"English", "Russian"}, 0, true, Language::English},
      {SystemLanguage::Unknown, {"English", "Russian"}, 0, true, Language::English},
      {SystemLanguage::Unknown, {"Russian"}, 0, false, Language::English},
      {SystemLanguage::Italian, {"German", "French"}, 0, true, Language::German},
      {SystemLanguage::Italian, {}, 0, true, Language::English},
      {SystemLanguage::Ukrainian, {"English", "Russian"}, 0, false, Language::Ukrainian},
      // A saved choice wins even when it is no longer offered.
      {SystemLanguage::English, {"English", "Russian"}, 14, true, Language::French},
      // A saved number that is no language counts as no choice.
      {SystemLanguage::Ukrainian, {"English", "Russian"}, 99, true, Language::Russian},
      {SystemLanguage::Ukrainian, {"English", "Russian"}, -3, true, Language::Russian},
  };
  localizationtest::Project project;
  for (const Case& c : cases) {
    project.Settings(R"({"available_languages": )" + LanguageList(c.offered) + "}");
    engine::Application::SetSystemLanguage(c.device);
    engine::Prefs::SetInt(Languages::settings_lang_pref, c.saved);
    const std::string name = std::string(engine::ToString(c.device)) + " " + LanguageList(c.offered) + " saved " +
                             std::to_string(c.saved);
    // A fresh capture for each row, so that a warning is counted only against the row that caused
    // it.
    engine::LogCapture log;
    EXPECT_EQ(Languages::DetectLanguage(c.checkAvailable), c.expected) << name;
    // 14 is the one valid saved number in the table. Any other number except 0 must be reported
    // with exactly one warning, and 0 with none.
    const bool badSave = c.saved != 0 && c.saved != 14;
    EXPECT_EQ(log.OfType(engine::LogType::Warning).size(), badSave ? 1u : 0u) << name;
  }
}

TEST(Languages, FirstStartOnAUkrainianDeviceStartsInRussianAndSavesIt) {
  localizationtest::Project project;
  project.Settings(R"({"available_languages": ["English", "Russian"]})");
  engine::Application::SetSystemLanguage(SystemLanguage::Ukrainian);
  std::vector<Language> loaded;
  // Subscribed before Initialize, because the first load is announced during that call.
  Languages::OnLangChange() += [&](Language lang) { loaded.push_back(lang); };

  // Passing None leaves the choice to detection.
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);

  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
  EXPECT_EQ(Languages::GetLanguageName(), "Russian");
  EXPECT_EQ(loaded, std::vector<Language>{Language::Russian});
  EXPECT_EQ(engine::Prefs::GetInt(Languages::settings_lang_pref), 30);
  // The number is readable at once, but the save itself waits for the next frame, which raises the
  // count by exactly one.
  const int saves = engine::Prefs::SaveCount();
  engine::World::Step(1.0f / 60.0f);
  EXPECT_EQ(engine::Prefs::SaveCount(), saves + 1);

  // The next start takes the saved choice over the device language.
  engine::Prefs::Reload();
  // The device now reports English, which is offered too, so Russian can only come from the saved
  // choice.
  engine::Application::SetSystemLanguage(SystemLanguage::English);
  EXPECT_EQ(Languages::DetectLanguage(true), Language::Russian);
}

TEST(Languages, MainAndNextLanguage) {
  struct Case {
    std::vector<std::string> offered;
    Language current;
    Language main;
    Language next;
  };
  // The main language is the first one offered, or English if there is none. The next one follows
  // the current in the list and wraps round at the end, so Italian leads to German. A current
  // language outside the list, or an empty list, gives the current one back.
  const std::vector<Case> cases = {
      {{"English", "Russian"}, Language::English, Language::English, Language::Russian},
      {{"English", "Russian"}, Language::Russian, Language::English, Language::English},
      {{"English", "Russian"}, Language::French, Language::English, Language::French},
      {{"German", "French", "Italian"}, Language::Italian, Language::German, Language::German},
      {{}, Language::Russian, Language::English, Language::Russian},
  };
  localizationtest::Project project;
  for (const Case& c : cases) {
    project.Settings(R"({"available_languages": )" + LanguageList(c.offered) + "}");
    // Without a storage the current language is the saved choice.
    engine::Prefs::SetInt(Languages::settings_lang_pref, static_cast<int>(c.current));
    const std::string name = LanguageList(c.offered) + " from " + EnumToString(c.current);
    EXPECT_EQ(Languages::GetMainLanguage(), c.main) << name;
    EXPECT_EQ(Languages::GetNextLanguage(), c.next) << name;
  }
}

TEST(Languages, SwitchingByValueAndByName) {
  localizationtest::Project project;
  project.Settings(R"({"available_languages": ["English", "Russian"]})");
  engine::Application::SetSystemLanguage(SystemLanguage::English);
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
  int events = 0;
  // Added after Initialize, so the load of the first language is not counted.
  Languages::OnLangChange() += [&](Language) { ++events; };
  engine::LogCapture log;

  Languages::SetLanguage(Language::English);  // the current one: nothing
  Languages::SetLanguageByName("russian");    // names are case-sensitive
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Languages::GetLanguage(), Language::English);

  // A language the project does not offer is logged and refused, and the current one stays.
  Languages::SetLanguage(Language::French);
  EXPECT_TRUE(log.Contains("LocalizationManager: Language are not available for project French"));
  EXPECT_EQ(Languages::GetLanguage(), Language::English);

  Languages::SetLanguageByName("Russian");
  EXPECT_EQ(events, 1);
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
  EXPECT_EQ(engine::Prefs::GetInt(Languages::settings_lang_pref), 30);
}

TEST(Languages, LanguageChangeAndLanguageLoadedShareOneListenerList) {
  localizationtest::Project project;
  project.Settings(R"({"available_languages": ["English", "Russian"]})");
  int calls = 0;
  // Kept in a variable because removal has to find the same listener again; a second lambda with
  // the same body would be a different one.
  const engine::Delegate<void(Language)> listener = [&](Language) { ++calls; };
  Languages::OnLangChange() += listener;
  LocalizationManager::OnLanguageLoaded() -= listener;
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::Russian);
  // Added under one name and removed under the other: a zero here means that both names reach the
  // same list.
  EXPECT_EQ(calls, 0);
  LocalizationManager::OnLanguageLoaded() += listener;
  // The listener is back on the list once, so one switch must give one call and not two.
  Languages::SetLanguage(Language::English);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace QEV
