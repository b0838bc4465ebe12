/*
 * Covers the menu side of the UI: the quit question, the quality menu, the canvas blocker and the
 * settings panel. The quit tests send back key presses through the input and frame loop, or call
 * the menu directly, and follow one warning panel from question to disposal. The quality tests
 * move a target level that is saved at each step but reaches the engine only when the menu closes.
 * The last two tests check the order in which events are reported, so they add their listeners
 * before the component is activated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WarningPanelTestSupport.h"
#include "engine/input/Input.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/PointerEvents.h"
#include "framework/settings/LinkerMenus.h"
#include "framework/ui/QualitySettingsMenu.h"
#include "framework/ui/WarningPanel.h"
#include "support/TempDataDir.h"

using engine::Input;
using engine::KeyCode;
using engine::QualitySettings;
using engine::SceneObject;
using engine::World;
using QEV::QualitySettingsMenu;
using QEV::WarningPanel;

namespace {

// Thirty frames of this length make the 0.5 s that kCloseFrames stands for.
constexpr float kFrame = 1.0f / 60;
// Frames until a closing warning panel's object is gone (0.5 s).
constexpr int kCloseFrames = 30;

// Takes two frames, one that sees the key down and one that sees it up, so the next call with the
// same key counts as a new press.
void PressKey(KeyCode key) {
  Input::InjectKeyDown(key);
  World::Step(kFrame);
  Input::InjectKeyUp(key);
  World::Step(kFrame);
}

class QuitMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    // The question is made from this template, so it is registered before a menu can ask.
    testsupport::RegisterWarningPanelTemplate();
    menu = SceneObject::Create("Menu")->AddComponent<QEV::Linker::QuitMenu>();
  }
  testsupport::TempDataDir data_;
  QEV::QuitMenu* menu = nullptr;
};

}  // namespace

TEST_F(QuitMenuTest, TheBackKeyAsksAndASecondPressClosesTheQuestion) {
  PressKey(KeyCode::Escape);
  ASSERT_TRUE(WarningPanel::IsShown());
  // A Ref and not a plain pointer: the object is destroyed during this test, and the Ref then
  // reads as empty.
  engine::Ref<WarningPanel> question(WarningPanel::agent.get());
  EXPECT_EQ(menu->panel, question);
  EXPECT_EQ(question->warning_text->text(), "Do you want to quit ?") << "no text table is loaded";
  EXPECT_TRUE(testsupport::Shown(question->accept_button.get()));
  EXPECT_TRUE(testsupport::Shown(question->cancel_button.get()));

  PressKey(KeyCode::Escape);
  EXPECT_FALSE(WarningPanel::IsShown());
  EXPECT_TRUE(question->disposed);
  // The menu's reference reads as empty as soon as the question is disposed, although the object
  // lives on until its hide animation ends.
  EXPECT_FALSE(menu->panel);
  World::RunFrames(kCloseFrames, kFrame);
  EXPECT_FALSE(question) << "gone after the hide animation";

  menu->gameObject().SetActive(false);
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(WarningPanel::IsShown()) << "a disabled menu does not listen";
}

TEST_F(QuitMenuTest, AcceptQuitsAndLeavesTheQuestionOpenABackgroundTapClosesIt) {
  menu->ShowQuitDialogue();
  // A plain pointer is enough, since no frame runs in this test and the closing question is not
  // yet destroyed. For the same reason its address cannot be reused by the new question compared
  // below.
  WarningPanel* question = menu->panel.get();
  ASSERT_TRUE(question);
  question->accept_button->Press();
  EXPECT_TRUE(engine::Application::quitRequested());
  // Accept only requests the quit. The question stays open, which leaves something for the
  // background tap to close.
  EXPECT_FALSE(question->disposed);

  engine::PointerEvents::ExecuteClick(question->gameObject());
  EXPECT_TRUE(question->disposed);
  menu->ShowQuitDialogue();
  EXPECT_NE(menu->panel.get(), question) << "a closing question counts as gone: the key asks again";
}

namespace {

// Four engine levels; the menu with its bar and buttons.
class QualityMenuTest : public testing::Test {
 protected:
  // Set before a menu is made, because the menu takes its highest level from these names: four
  // names give levels 0 to 3.
  void SetUp() override { QualitySettings::SetNames({"Low", "Medium", "High", "Ultra"}); }

  QualitySettingsMenu* MakeMenu() {
    SceneObject* object = SceneObject::CreateUI("Quality");
    // Kept inactive until the text, bar and buttons are linked, so the menu first wakes with all
    // its parts.
    object->SetActive(false);
    auto* menu = object->AddComponent<QualitySettingsMenu>();
    menu->levelName = AddPart<engine::Text>(*object, "Name");
    menu->fillProgress = engine::Ref<engine::RectTransform>(AddPart<engine::Image>(*object, "Bar")->gameObject().rectTransform());
    menu->increaseLevel = AddPart<QEV::PointerClickHandler>(*object, "Up");
    menu->decreaseLevel = AddPart<QEV::PointerClickHandler>(*object, "Down");
    object->SetActive(true);
    return menu;
  }
  template <class T>
  static T* AddPart(SceneObject& parent, const char* name) {
    SceneObject* part = SceneObject::CreateUI(name);
    part->transform().SetParent(&parent.transform(), false);
    return part->AddComponent<T>();
  }
  // The bar is filled by moving its right anchor, so anchorMax.x is the filled share from 0 to 1.
  static float Fill(const QualitySettingsMenu& menu) { return menu.fillProgress->anchorMax().x; }

  testsupport::TempDataDir data_;
};

}  // namespace

TEST_F(QualityMenuTest, StepsWithinTheLevelsFillsTheBarAndSavesTheLevel) {
  QualitySettings::SetQualityLevel(3);
  QualitySettingsMenu* menu = MakeMenu();
  // levelCount is the highest index, not the number of names: four names give 3.
  EXPECT_EQ(menu->levelCount, 3);
  EXPECT_EQ(menu->targetLevel, 3);
  EXPECT_EQ(menu->levelName->text(), "Ultra");
  EXPECT_FLOAT_EQ(Fill(*menu), 1);

  engine::PointerEvents::ExecuteClick(menu->increaseLevel->gameObject());
  EXPECT_EQ(menu->targetLevel, 3) << "no level above the highest";
  // Two steps take the target from 3 to 1, and the bar to 1/3. The handler argument is not needed,
  // so null will do.
  menu->DecreseLevel(nullptr);
  menu->DecreseLevel(nullptr);
  EXPECT_EQ(menu->targetLevel, 1);
  EXPECT_FLOAT_EQ(Fill(*menu), 1.0f / 3) << "level 1 of 3 fills a third";
  EXPECT_EQ(menu->fillProgress->anchorMax().y, 1);
  EXPECT_EQ(menu->levelName->text(), "Medium");
  EXPECT_EQ(engine::Prefs::GetInt("QualitySettingsLevel", -1), 1);
  // The first click goes from 1 to 0 and the second has nowhere to go.
  engine::PointerEvents::ExecuteClick(menu->decreaseLevel->gameObject());
  engine::PointerEvents::ExecuteClick(menu->decreaseLevel->gameObject());
  EXPECT_EQ(menu->targetLevel, 0) << "no level below 0";
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3) << "the engine switches when the menu closes";

  // Deactivating the menu hands the target level to the engine, this time with the expensive
  // changes allowed.
  menu->gameObject().SetActive(false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_TRUE(QualitySettings::lastChangeWasExpensive());
}

TEST_F(QualityMenuTest, ASavedLevelIsAppliedCheaplyWhenTheMenuIsCreatedAndClamped) {
  QualitySettings::SetQualityLevel(2);
  // The saved 0 must win over the engine's current 2 when the menu is created.
  engine::Prefs::SetInt("QualitySettingsLevel", 0);
  QualitySettingsMenu* menu = MakeMenu();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(QualitySettings::lastChangeWasExpensive());
  EXPECT_EQ(menu->targetLevel, 0);
  EXPECT_FLOAT_EQ(Fill(*menu), 0);

  engine::Prefs::SetInt("QualitySettingsLevel", 9);  // saved under more levels
  // A new menu is needed because the saved level is read at creation. The 9 is clamped to 3, and
  // the clamped value is saved in its place.
  menu = MakeMenu();
  EXPECT_EQ(menu->targetLevel, 3);
  EXPECT_EQ(engine::Prefs::GetInt("QualitySettingsLevel", -1), 3);
}

TEST_F(QualityMenuTest, ASingleLevelFillsTheWholeBar) {
  QualitySettings::SetNames({"Only"});
  QualitySettingsMenu* menu = MakeMenu();
  // The highest index is 0 here, so level divided by levelCount would be 0/0; the bar is expected
  // to be full instead.
  EXPECT_EQ(menu->levelCount, 0);
  EXPECT_FLOAT_EQ(Fill(*menu), 1);
  menu->IncreaseLevel(nullptr);
  EXPECT_EQ(menu->targetLevel, 0);
}

TEST(CanvasBlocker, TellsWhenItBlocksAndWhenItIsTapped) {
  std::vector<std::string> heard;
  // Both events are static, so they can be listened to before a blocker exists. That is how the
  // "locked" sent on activation is heard.
  QEV::CanvasBlocker::OnCanvasLocked.Add([&](bool locked) { heard.push_back(locked ? "locked" : "free"); });
  QEV::CanvasBlocker::OnClick.Add([&] { heard.push_back("tap"); });
  SceneObject* object = SceneObject::CreateUI("Blocker");
  object->AddComponent<QEV::Linker::CanvasBlocker>();
  engine::PointerEvents::ExecuteClick(*object);
  // Deactivating the blocker is what reports "free".
  object->SetActive(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"locked", "tap", "free"}));
}

TEST(SettingsPanel, ItsShownEventIsThePanelsVisibility) {
  SceneObject* holder = SceneObject::CreateUI("Settings");
  holder->SetActive(false);
  SceneObject* pannel = SceneObject::CreateUI("Pannel");
  pannel->transform().SetParent(&holder->transform(), false);
  auto* panel = holder->AddComponent<QEV::Linker::SettingsPanel>();
  panel->pannel = engine::Ref<engine::RectTransform>(pannel->rectTransform());
  std::vector<bool> shown;
  // Added before activation, so the close on the first frame is heard as the leading false.
  // Opening then reports true at once, without waiting for the scaling.
  panel->OnSettingsShown().Add([&](bool s) { shown.push_back(s); });
  holder->SetActive(true);
  World::Step(kFrame);
  panel->OpenSettingsPannel();
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  EXPECT_FLOAT_EQ(panel->anim_duration, 0.2f);
  EXPECT_TRUE(panel->disable_on_overlap_view);
}
