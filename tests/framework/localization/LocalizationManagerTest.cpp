/*
 * Checks how the localization manager finds texts and voice clips, and what it logs when it can't.
 * The manager is reached through static calls, so its state is shared by the whole process. A test
 * therefore first builds a Project, which points the resource root at a directory of its own,
 * writes the settings, and only then touches the manager. Files for tables and clips must be in
 * place before Initialize or SetLanguage, because the results are checked right after those calls
 * with no frames run in between. A LogCapture opened at a chosen point limits which messages
 * count.
 */
#include "framework/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationResources.h"
#include "LocalizationTestSupport.h"

namespace QEV {
namespace {

using engine::LogCapture;
using engine::LogType;

constexpr const char* kJsonSettings =
    R"({"available_languages": ["English", "Russian"], "locale_text_format": "JsonSingleRoot"})";

// Fills the entries directly and parses nothing, so a test can hand the manager a table without
// any file or text format.
std::shared_ptr<LocalizationText> Table(std::initializer_list<LocalTextData> entries) {
  auto table = std::make_shared<LocalizationText>();
  table->data = entries;
  return table;
}

TEST(LocalizationManager, TextsFromTheCurrentTable) {
  localizationtest::Project project;
  project.Settings(kJsonSettings);
  LocalizationManager::SetLocalizationText(Table({{"play_btn", "Play"}}));
  LogCapture log;

  EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Play");
  // A key alone: the "####" default, quietly.
  EXPECT_EQ(LocalizationManager::GetString("missing"), "####");
  EXPECT_TRUE(log.Problems().empty());
  EXPECT_EQ(LocalizationManager::GetString("missing", "Go"), "Go");
  EXPECT_TRUE(log.Problems().empty());
  // An empty default: "####" and the error line.
  EXPECT_EQ(LocalizationManager::GetString("missing", ""), "####");
  // The capture was still empty after the two quiet lookups, so this single entry belongs to the
  // lookup with the empty default. The assertion also guards the index on the next line.
  ASSERT_EQ(log.Problems().size(), 1u);
  EXPECT_EQ(log.Problems()[0].message, "LocalizationManager: Text with key 'missing'  does not exist .");
}

TEST(LocalizationManager, TextsBeforeAnyTableGiveTheDefault) {
  struct Case {
    const char* settings;
    bool early_error;
  };
  // Both cases return the caller's default. Only the log differs: with a text format set, a lookup
  // before loading is reported as too early, while the format "none" means no table is awaited and
  // nothing is reported.
  for (const Case c : {Case{kJsonSettings, true}, Case{R"({"locale_text_format": "none"})", false}}) {
    localizationtest::Project project;
    project.Settings(c.settings);
    LogCapture log;
    EXPECT_EQ(LocalizationManager::GetString("play_btn", "Play"), "Play") << c.settings;
    // Comparing against the flag checks presence in the first case and absence in the second.
    EXPECT_EQ(log.Contains("LocalizationManager: You try to get the string [play_btn] early. Resources are still "
                           "being analyzed. Everything should be ready during the transition from the "
                           "initialization scene."),
              c.early_error)
        << c.settings;
  }
}

TEST(LocalizationManager, ResultsForALanguageNoLongerWantedAreDropped) {
  localizationtest::Project project;
  project.Settings(kJsonSettings);
  project.Write("LanguageText/Textenglish.json", localizationtest::JsonTable("Play"));
  project.Write("LanguageText/Textrussian.json", localizationtest::JsonTable("Igrat"));
  engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
  // With Language::None the language comes from the system language, so that has to be set before
  // this call.
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
  ASSERT_EQ(LocalizationManager::loaded_text_lang(), Language::English);

  // A Russian table that arrives while English is current changes nothing,
  // success or failure.
  LogCapture log;
  // Calls the load callback by hand, as a late load would. The language argument is compared with
  // the current one, so neither the Russian table nor the failure replaces "Play", and the failure
  // isn't logged either.
  LocalizationManager::ResultLoadTextHandler(Table({{"play_btn", "Igrat"}}), true, Language::Russian);
  LocalizationManager::ResultLoadTextHandler(nullptr, false, Language::Russian);
  EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Play");
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
  EXPECT_TRUE(log.Problems().empty());

  // Changing the language is enough to load the other table. No further call to the manager is
  // needed.
  Languages::SetLanguage(Language::Russian);
  EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Igrat");
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::Russian);
}

TEST(LocalizationManager, AMissingTableFallsBackToTheMainLanguagesTable) {
  localizationtest::Project project;
  project.Settings(kJsonSettings);
  project.Write("LanguageText/Textenglish.json", localizationtest::JsonTable("Play"));
  // Russian gets a clip but no text table, so the text fallback can be told apart from the
  // handling of clips.
  project.Write("AudioClips.json", R"({"clips": {"Sounds/MultiLanguage/Russian/n_c_1-3": 2.5}})");
  LogCapture log;
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::Russian);

  // The chosen language and the language of the loaded table are separate values: here they are
  // Russian and English. Code that needs to know which texts are showing has to ask
  // loaded_text_lang().
  EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
  EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
  EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Play");
  EXPECT_TRUE(LocalizationManager::GetSound("n_c_1-3"));  // the language's clips stay
  EXPECT_TRUE(log.Contains("LocalizationManager: Text file for Russian not found !"));
}

TEST(LocalizationManager, WithoutAnyTableTextsKeepTheirDefaults) {
  localizationtest::Project project;
  project.Settings(kJsonSettings);
  LogCapture log;
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::Russian);
  EXPECT_EQ(LocalizationManager::localization_text(), nullptr);
  // One message for each language shows that the fallback is tried once and not repeated when the
  // English table is missing too.
  EXPECT_EQ(log.Count("LocalizationManager: Text file for Russian not found !"), 1);
  EXPECT_EQ(log.Count("LocalizationManager: Text file for English not found !"), 1);
  EXPECT_EQ(LocalizationManager::GetString("play_btn", "Play"), "Play");
}

TEST(LocalizationManager, VoiceClipsOfTheLanguageThenSharedOnes) {
  localizationtest::Project project;
  project.Settings(R"({"available_languages": ["English", "Russian"]})");
  // The number is the clip's length. The folder decides whether a clip belongs to one language or
  // is shared, and the last part of the path is the name used for lookup, so "Russian/Extra/ep-n1"
  // is found as "ep-n1".
  project.Write("AudioClips.json", R"({"clips": {
      "Sounds/MultiLanguage/Russian/n_c_1-3": 2.5,
      "Sounds/MultiLanguage/Russian/Extra/ep-n1": 1.0,
      "Sounds/MultiLanguage/English/n_c_1-3": 2.0,
      "Sounds/NonLanguage/CutScene_1": 4.0,
      "Sounds/NonLanguage/Dup/cutscene_1": 4.0}})");
  LogCapture early;
  EXPECT_FALSE(LocalizationManager::GetSound("n_c_1-3"));
  EXPECT_TRUE(early.Contains("LocalizationManager: You try to get the AudioClip [n_c_1-3] early."));

  LogCapture log;
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::Russian);
  // Two shared clips of one name: the later one is refused and logged.
  EXPECT_TRUE(log.Contains("LocalizationManager: Can't add sound [cutscene_1]"));

  // Names are matched without regard to case, which is also why CutScene_1 and cutscene_1 collide
  // above.
  ASSERT_TRUE(LocalizationManager::GetSound("N_C_1-3"));
  EXPECT_FLOAT_EQ(LocalizationManager::GetSound("n_c_1-3")->length(), 2.5f);
  EXPECT_TRUE(LocalizationManager::GetSound("ep-n1"));
  EXPECT_FLOAT_EQ(LocalizationManager::GetSound("cutscene_1")->length(), 4.0f);
  log.Clear();
  EXPECT_FALSE(LocalizationManager::GetSound("nothing"));
  EXPECT_TRUE(log.Contains("LocalizationManager: Sound [nothing] not found!"));

  auto added = engine::AudioClip::Create("uv-ol-1", 1.0f);
  // With true the clip joins the current language's set, so the switch to English below drops it.
  LocalizationManager::AddSound(added, true);
  EXPECT_EQ(LocalizationManager::GetSound("uv-ol-1"), added);

  // A change replaces the language's clips, added ones too; shared ones stay.
  Languages::SetLanguage(Language::English);
  EXPECT_FLOAT_EQ(LocalizationManager::GetSound("n_c_1-3")->length(), 2.0f);
  EXPECT_FALSE(LocalizationManager::GetSound("ep-n1"));
  EXPECT_FALSE(LocalizationManager::GetSound("uv-ol-1"));
  EXPECT_TRUE(LocalizationManager::GetSound("CutScene_1"));

  log.Clear();
  LocalizationManager::AddSound(nullptr, false);
  EXPECT_TRUE(log.Contains("LocalizationManager: You try to add the NULL AudioClip"));
}

TEST(LocalizationManager, WithoutSharedClipsAMissingClipIsQuietlyNull) {
  localizationtest::Project project;
  project.Settings(R"({"available_languages": ["English", "Russian"]})");
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::English);
  // Opened after Initialize, so that only what the lookup itself logs is counted. The catalogue
  // wasn't written, hence there are no shared clips, and the "not found" message of the previous
  // test must not appear.
  LogCapture log;
  EXPECT_FALSE(LocalizationManager::GetSound("nothing"));
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace QEV
