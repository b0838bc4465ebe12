// The rate dialogue's controller on its own: where it may show, the dialogue
// language with its fallbacks, and the overlay panel mode.
#include "promotion/rateme/RateMeModule.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "promotion/rateme/RateMeComponents.h"
#include "support/TempDataDir.h"

namespace {

using engine::Application;
using RateMePlugin::RateMeModule;

// One device language with what the dialogue should give for it. The text is matched by its
// beginning alone, so later wording can change freely, while the clip's name must match in full.
struct LanguageCase {
  const char* name;
  engine::SystemLanguage device;
  const char* text_prefix;
  const char* clip;
};

class RateMeLanguageTest : public testing::TestWithParam<LanguageCase> {
 protected:
  testsupport::TempDataDir data;
};

TEST_P(RateMeLanguageTest, TheDialogueSpeaksTheLanguageOrItsFallback) {
  Application::SetSystemLanguage(GetParam().device);
  // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
  // "starts with the prefix".
  EXPECT_EQ(RateMeModule::GetLocalisedText().rfind(GetParam().text_prefix, 0), 0u) << RateMeModule::GetLocalisedText();
  // An ASSERT, because the next line dereferences the clip.
  ASSERT_TRUE(RateMeModule::GetLocalisedAudio());
  EXPECT_EQ(RateMeModule::GetLocalisedAudio()->name(), GetParam().clip);
}

// The two fallback rows give a device language without a clip of its own. The last argument names
// each test after its row, so the names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Languages, RateMeLanguageTest,
                         testing::Values(LanguageCase{"English", engine::SystemLanguage::English, "Do you like",
                                                      "rateme_English"},
                                         LanguageCase{"Russian", engine::SystemLanguage::Russian, "Тебе",
                                                      "rateme_Russian"},
                                         LanguageCase{"UkrainianTakesRussian", engine::SystemLanguage::Ukrainian,
                                                      "Тебе", "rateme_Russian"},
                                         LanguageCase{"FrenchTakesEnglish", engine::SystemLanguage::French,
                                                      "Do you like", "rateme_English"}),
                         [](const auto& language) { return std::string(language.param.name); });

class RateMeModuleTest : public testing::Test {
 protected:
  void SetUp() override { Application::SetPlatform(engine::RuntimePlatform::Android); }
  testsupport::TempDataDir data;
  engine::LogCapture log;
};

// The arguments of ShowDialogue, as used here, are show or hide, forced, and on the scene (true)
// or as the overlay panel (false). The result tells whether the dialogue was shown.
TEST_F(RateMeModuleTest, OnlyAndroidOnlineAndAfterThePauseShowsIt) {
  Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  // Even a forced show is refused here, so the platform check comes ahead of the force flag, which
  // does get past being offline below.
  EXPECT_FALSE(RateMeModule::ShowDialogue(true, true, true)) << "not on a desktop build";
  Application::SetPlatform(engine::RuntimePlatform::Android);
  Application::SetInternetReachability(Application::NetworkReachability::NotReachable);
  EXPECT_FALSE(RateMeModule::ShowDialogue(true, false, true)) << "offline";
  EXPECT_TRUE(RateMeModule::ShowDialogue(true, true, true)) << "a forced show goes on";
  EXPECT_EQ(RateMeModule::is_shown(), RateMeModule::DialogState::ShowOnScene);

  // Back online first; otherwise the refusal below could come from the network and would prove
  // nothing about the pause.
  Application::SetInternetReachability(Application::NetworkReachability::ReachableViaLocalAreaNetwork);
  RateMeModule::ShowDialogue(false, false, true);
  // A hide sets last_time to the full interval, from which the pause runs down as the world steps.
  EXPECT_FLOAT_EQ(RateMeModule::last_time(), RateMeModule::time_interval());
  EXPECT_FALSE(RateMeModule::ShowDialogue(true, false, true)) << "within the pause after a hide";
  // 3660 frames of 1/60 second are 61 seconds, enough for the pause to run out. The next show is
  // unforced, so it depends on that.
  for (int i = 0; i < 61 * 60; ++i) engine::World::Step(1.0f / 60);
  EXPECT_TRUE(RateMeModule::ShowDialogue(true, false, true));
}

TEST_F(RateMeModuleTest, TheOverlayPanelIsMadeOnceAndKeptAcrossShows) {
  // No template is registered yet. The show still returns true, but it makes no panel and logs the
  // lack once.
  EXPECT_TRUE(RateMeModule::ShowDialogue(true, true, false));
  EXPECT_EQ(RateMeModule::rate_me_panel(), nullptr);
  EXPECT_EQ(log.Count("holds no \"RateMeCanvas\" template"), 1);
  // Hides the dialogue again, so that the show after the template is registered starts from the
  // hidden state.
  RateMeModule::ShowDialogue(false, false, false);

  int builds = 0;
  engine::Resources::RegisterTemplate({RateMeModule::panel_template,
                                       [&](engine::SceneObject& root) {
                                         // Counts how often the template is built, which tells a
                                         // kept panel from one made anew.
                                         ++builds;
                                         auto* image = root.AddComponent<engine::Image>();
                                         // Starts fully transparent, so the fade below can be
                                         // measured from alpha 0.
                                         image->SetColor(engine::Color::clear());
                                         root.AddComponent<RateMePlugin::PanelScript>()->img = image;
                                       },
                                       true, true});
  RateMeModule::ShowDialogue(true, true, false);
  engine::SceneObject* panel = RateMeModule::rate_me_panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(RateMeModule::is_shown(), RateMeModule::DialogState::ShowOverlayPanel);

  // The background fades in to 100/255 at one alpha unit a second: 23
  // frames are 0.383 of it, the 24th reaches it.
  auto* background = panel->GetComponent<engine::Image>();
  auto* script = panel->GetComponent<RateMePlugin::PanelScript>();
  // Read before any step: showing the panel doesn't advance the fade by itself.
  EXPECT_EQ(background->color().a, 0);
  for (int i = 0; i < 23; ++i) engine::World::Step(1.0f / 60);
  EXPECT_NEAR(background->color().a, 23.0f / 60.0f, 1e-5f);
  EXPECT_TRUE(script->animate);
  engine::World::Step(1.0f / 60);
  // A full 24th step would give 24 / 60 = 0.4, so the alpha is held at 100 / 255, about 0.392, and
  // animate goes off in that same frame.
  EXPECT_FLOAT_EQ(background->color().a, 100.0f / 255.0f);
  EXPECT_FALSE(script->animate);

  RateMeModule::ShowDialogue(false, false, false);
  // Hiding deactivates the panel and doesn't destroy it, so the pointer stays valid and the next
  // show returns the same object without a second build.
  EXPECT_FALSE(panel->activeSelf());
  RateMeModule::ShowDialogue(true, true, false);
  EXPECT_EQ(RateMeModule::rate_me_panel(), panel);
  EXPECT_EQ(builds, 1);
}

}  // namespace
