// The menus the scenes carry, used as a child uses them in the booted game:
// the pause button and dialogue of a level, the settings dialogue of the
// main menu with its sound switch and language menu, and the back key's
// quit question.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/PointerRaycast.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "audio/AudioControllerBase.h"
#include "content/scenes/Captions.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/ui/PauseManager.h"
#include "support/PlayerBoot.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

using engine::SceneObject;
using engine::World;

// These tests boot the game to the main menu and drive it with injected taps and key presses, then
// read the result from the pause, sound, language and quit state and from the objects on show.
// Each helper steps enough frames for its effect to settle, so a test can check right after
// calling it. The order of taps matters: a dialogue has to be open before its controls can be
// tapped or their captions hit. The log capture spans the boot as well as the test.
constexpr float kFrame = 1.0f / 60.0f;

class SceneMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1280, 720);
    // A fatal assertion returns only from the function it stands in, so the wrapper is needed to
    // stop SetUp when the boot fails.
    ASSERT_NO_FATAL_FAILURE(BootAsThePlayer());
    RunSwitch();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
  }

  // The extra 60 frames are one second; the fade over a new scene takes taps until it has cleared,
  // so a tap made sooner would miss its control.
  static void RunSwitch() {
    StepUntilSwitched(kFrame);
    World::RunFrames(60, kFrame);
  }
  static void SwitchTo(const std::string& scene) {
    ASSERT_TRUE(QEV::SceneManagement::SceneLoaderBase::SwitchToScene(scene));
    RunSwitch();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
  }

  // A tap at the centre of the named object, then frames for the dialogue's
  // 0.2 s scaling and the blocker's frame.
  static void TapOn(const std::string& name) {
    // Looked up anew for each tap, since a scene switch replaces the objects. The object must
    // exist and be active, or the helper fails with its name and taps nothing.
    SceneObject* object = SceneObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->activeInHierarchy()) << name;
    const engine::Rect r = object->rectTransform()->worldRect();
    engine::Pointer::Tap({r.x + r.width / 2, r.y + r.height / 2});
    // 15 frames are 0.25 seconds, just over the 12 frames that the scaling takes.
    World::RunFrames(15, kFrame);
  }
  // The step between down and up gives the game one frame in which the key is held. Releasing it
  // lets the next call count as a new press, and the 40 frames, about 0.67 seconds, give the
  // dialogue time to open or close.
  static void PressBack() {
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    World::Step(kFrame);
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    World::RunFrames(40, kFrame);
  }
  // A missing object and an inactive one both give false, so a negative check does not tell them
  // apart.
  static bool Shown(const std::string& name) {
    SceneObject* object = SceneObject::Find(name);
    return object && object->activeInHierarchy();
  }

  testsupport::TempDataDir dir_;
  engine::LogCapture log_;
};

TEST_F(SceneMenusTest, ALevelsPauseButtonPausesTheGameUntilResumeOrTheBackKey) {
  SwitchTo("Stairs");
  EXPECT_FALSE(Shown("ResumeButton"));
  TapOn("PauseButton");
  EXPECT_TRUE(QEV::PauseManager::IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(Shown("ResumeButton"));
  TapOn("ResumeButton");
  EXPECT_FALSE(QEV::PauseManager::IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // With the 15 frames inside TapOn this makes 30 since the tap. The game is already running again
  // by then, while the dialogue gets this extra time to close before it is checked.
  World::RunFrames(15, kFrame);
  EXPECT_FALSE(Shown("ResumeButton"));

  PressBack();
  EXPECT_TRUE(QEV::PauseManager::IsPaused()) << "the back key toggles the pause in a level";
  PressBack();
  EXPECT_FALSE(QEV::PauseManager::IsPaused());
  EXPECT_TRUE(log_.Problems().empty());
}

TEST_F(SceneMenusTest, TheSettingsSwitchTheSoundAndTheLanguageWithTheTextsInTheSameFrame) {
  EXPECT_EQ(SceneObject::Find("PauseButton"), nullptr) << "the main menu has no pause";
  TapOn("SettingsButton");
  ASSERT_TRUE(Shown("SoundToggle"));
  EXPECT_FALSE(Shown("MusicToggle")) << "music is not offered";
  EXPECT_FALSE(Shown("VibroToggle")) << "no vibration on the desktop";

  // The two taps below are read as mute and then unmute, which holds only if the sound starts on.
  ASSERT_FALSE(QEV::Audio::AudioControllerBase::IsMuted());
  TapOn("SoundToggle");
  EXPECT_TRUE(QEV::Audio::AudioControllerBase::IsMuted());
  TapOn("SoundToggle");
  EXPECT_FALSE(QEV::Audio::AudioControllerBase::IsMuted());

  // The pointer is kept across the language change, so the check further down reads the same text
  // object in its new language. "Pannel" is the object's name as the scene spells it.
  auto* title = SceneObject::Find("SettingsPanel")->transform().Find("Pannel/Title")->gameObject().GetComponent<engine::Text>();
  ASSERT_EQ(QEV::LocalizationManager::GetLanguage(), QEV::Language::English);
  EXPECT_EQ(title->text(), "Settings");
  TapOn("LangButton");
  World::RunFrames(40, kFrame);  // the menu slides out
  SceneObject* russian = SceneObject::Find("RussianToggle");
  ASSERT_NE(russian, nullptr);
  const engine::Rect r = russian->rectTransform()->worldRect();
  // Tapped by hand with a single step, because TapOn runs 15 frames and would hide a text that
  // changed late.
  engine::Pointer::Tap({r.x + r.width / 2, r.y + r.height / 2});
  World::Step(kFrame);
  EXPECT_EQ(QEV::LocalizationManager::GetLanguage(), QEV::Language::Russian);
  EXPECT_EQ(title->text(), "Настройки") << "the texts follow in the frame of the switch";
  EXPECT_FALSE(SceneObject::Find("EnglishToggle")->GetComponent<engine::Toggle>()->isOn())
      << "one language is chosen at a time";
  EXPECT_TRUE(log_.Problems().empty());
}

// The placeholder controls carry the name of what they are, drawn on them:
// the text tables' text where the game has one (following the language),
// else the words of the object's name. A tap on a caption is a tap on its
// control.
TEST_F(SceneMenusTest, EveryMenuControlCarriesACaptionThatTakesNoTap) {
  // Null when the control, its "Caption" child or the text component is missing.
  const auto caption = [](const std::string& control) -> engine::Text* {
    SceneObject* object = SceneObject::Find(control);
    engine::Transform* text = object ? object->transform().Find("Caption") : nullptr;
    return text ? text->gameObject().GetComponent<engine::Text>() : nullptr;
  };
  // The assertions return from this lambda only: a failed one skips the rest of its list, and the
  // test goes on with the next step.
  const auto expectCaptions = [&](const std::vector<std::pair<std::string, std::string>>& controls) {
    for (const auto& [control, words] : controls) {
      SCOPED_TRACE(control);
      engine::Text* text = caption(control);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), words);
      EXPECT_FALSE(text->raycastTarget());
      const engine::Rect r = text->gameObject().rectTransform()->worldRect();
      // The ray goes through the middle of the caption, where a caption that took taps would be
      // hit itself.
      const auto hits = engine::PointerRaycast::UI({r.x + r.width / 2, r.y + r.height / 2});
      ASSERT_FALSE(hits.empty());
      // The first hit may be the control or a part inside it, such as its graphic; a hit on
      // anything else means that the control is covered.
      EXPECT_TRUE(hits.front().gameObject->transform().IsChildOf(&SceneObject::Find(control)->transform()) ||
                  hits.front().gameObject.get() == SceneObject::Find(control));
    }
  };
  // The lists follow the menus as they open, since the ray has to reach each control on screen.
  expectCaptions({{"EasyModeButton", "Easy mode"}, {"HardModeButton", "Hard mode"}, {"SettingsButton", "Settings"}});
  TapOn("SettingsButton");
  expectCaptions({{"SoundToggle", "Sound"}, {"LangButton", "Language"}});
  TapOn("LangButton");
  World::RunFrames(40, kFrame);  // the menu slides out
  expectCaptions({{"EnglishToggle", "English"}, {"RussianToggle", "Russian"}});
  TapOn("RussianToggle");
  // The settings button lies outside the open dialogue, yet its caption has to follow the language
  // too.
  EXPECT_EQ(caption("SettingsButton")->text(), "Настройки") << "from the text tables, in the language";
  EXPECT_EQ(caption("EasyModeButton")->text(), "Easy mode") << "an object's name stays";

  SwitchTo("Stairs");
  // Russian is still chosen after the switch of scene, so the new scene's caption comes up
  // translated at once. "Resume" below stays English, as it is taken from the object's name.
  expectCaptions({{"PauseButton", "Пауза"}});
  TapOn("PauseButton");
  expectCaptions({{"ResumeButton", "Resume"}});
  EXPECT_TRUE(log_.Problems().empty());
}

// "EasyModeButton" loses "Button", splits at the capital and becomes "Easy mode". A bare "Button"
// is kept, as nothing would be left of it, and "HUDPanel" comes back unchanged.
TEST(Captions, AreTheWordsOfTheObjectsNameWithoutItsKindOfControl) {
  for (const auto& [name, words] : {std::pair{"EasyModeButton", "Easy mode"}, std::pair{"SoundToggle", "Sound"},
                                    std::pair{"HintButton", "Hint"}, std::pair{"UpButton", "Up"},
                                    std::pair{"ResumeButton", "Resume"}, std::pair{"Button", "Button"},
                                    std::pair{"HUDPanel", "HUDPanel"}})
    EXPECT_EQ(content::scenes::CaptionOf(name), words) << name;
}

TEST_F(SceneMenusTest, TheBackKeyAsksToQuitClosesTheQuestionAgainAndAcceptQuits) {
  PressBack();
  SceneObject* accept = SceneObject::Find("AcceptButton");
  ASSERT_NE(accept, nullptr);
  EXPECT_TRUE(accept->activeInHierarchy());
  PressBack();
  EXPECT_FALSE(Shown("AcceptButton")) << "a second press closes it";
  // Opening and closing the question must not ask to quit; only the accept button does so, below.
  EXPECT_FALSE(engine::Application::quitRequested());

  // The question is asked again from the map, which shows that the back key's handling is not tied
  // to the main menu.
  SwitchTo("Map");
  PressBack();
  TapOn("AcceptButton");
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace contenttest
