/*
 * Runs Init behind a closed gate and then an open one: with static_awake_initialization false it
 * must throw and create no storage, with true it must pick a language from the device and load
 * that language's table.
 */
#include "framework/localization/InitLocalization.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "foundation/core/AwakeStatic.h"
#include "framework/localization/LocalizationManager.h"
#include "LocalizationTestSupport.h"

namespace QEV {
namespace {

TEST(InitLocalization, PassesTheGateThenMakesTheDetectedLanguageReady) {
  localizationtest::Project project;
  project.Settings(R"({"static_awake_initialization": false, "locale_text_format": "JsonSingleRoot"})");
  project.Write("LanguageText/Textrussian.json", localizationtest::JsonTable("Igrat"));
  // Belarusian resolves to Russian here, and the Russian table is the only one written, so Igrat
  // proves both the choice and the load.
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Belarusian);
  EXPECT_THROW(InitLocalization::Init(), AwakeStatic::SkipAwakeStatic);
  EXPECT_EQ(LocalizationManager::storage(), nullptr);

  project.Settings(R"({"static_awake_initialization": true, "locale_text_format": "JsonSingleRoot"})");
  InitLocalization::Init();
  ASSERT_NE(LocalizationManager::storage(), nullptr);
  EXPECT_TRUE(LocalizationManager::storage()->IsLanguageReady());
  EXPECT_EQ(LocalizationManager::GetLanguage(), Language::Russian);
  EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Igrat");
}

}  // namespace
}  // namespace QEV
