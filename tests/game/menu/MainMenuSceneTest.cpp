// The "MainMenu" scene as the content builds it: what the menu's components
// read, the layout of the mode buttons on wide and narrow screens, and a tap
// on a mode that stores it and goes on to the map.
#include <gtest/gtest.h>

#include "engine/input/Pointer.h"
#include "engine/ui/PointerRaycast.h"

#include <string>
#include <utility>

#include "content/Content.h"
#include "framework/localization/InitLocalization.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "framework/scenes/SceneTestSupport.h"
#include "game/characters/PersonBase.h"
#include "game/menu/BufferManagerTwo.h"
#include "game/menu/GameModeController.h"
#include "game/menu/MenuPersonController.h"

namespace menutest {
namespace {

using QEV::BufferManagerTwo;

class MainMenuSceneTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    content::RegisterAll();
    // The player chooses the language at start-up; the menu and the map
    // play voice lines by language.
    QEV::InitLocalization::Init();
  }

  static engine::SceneObject& Find(const std::string& name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    if (!object) throw std::runtime_error("no object " + name);
    return *object;
  }
  static engine::Rect ScreenRect(const std::string& name) { return Find(name).rectTransform()->worldRect(); }

  // A click where a finger would tap: the centre of the button's rectangle.
  static bool OnTop(const std::string& name, engine::Vector2 point) {
    const auto hits = engine::PointerRaycast::UI(point);
    return !hits.empty() && hits.front().gameObject && hits.front().gameObject->transform().IsChildOf(&Find(name).transform());
  }
  // Taps the button's screen centre through injected pointer input, as a
  // child would, and runs the frame that delivers it.
  static bool TapCentre(const std::string& name) {
    const engine::Rect rect = ScreenRect(name);
    if (rect.width <= 0 || rect.height <= 0) return false;
    const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // The screen fade covers the menu until it has cleared.
    for (int frame = 0; frame < 300 && !OnTop(name, centre); ++frame) engine::World::Step(1.0f / 60.0f);
    if (!OnTop(name, centre)) return false;
    engine::Pointer::Tap(centre);
    engine::World::Step(1.0f / 60.0f);
    return true;
  }
};

TEST_F(MainMenuSceneTest, TheMenuHoldsTheCameraTheFamilyAndItsControllers) {
  BootToFirstScene();
  auto* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name(), "Main Camera");
  EXPECT_NE(engine::SceneObject::Find("Background"), nullptr);

  auto* family = Find("MenuController").GetComponent<QEV::MenuPersonController>();
  ASSERT_NE(family, nullptr);
  EXPECT_NE(Find("MenuController").GetComponent<QEV::GameModeController>(), nullptr);
  const std::pair<QEV::PersonBase*, std::vector<QEV::AnimatorState>> people[] = {
      {family->papa.get(),
       {QEV::AnimatorState::Idle, QEV::AnimatorState::walk_box, QEV::AnimatorState::drop_box,
        QEV::AnimatorState::walk_box0, QEV::AnimatorState::take_box}},
      {family->tobrun.get(), {QEV::AnimatorState::Idle, QEV::AnimatorState::run}},
      {family->nuka.get(), {QEV::AnimatorState::Idle, QEV::AnimatorState::run}}};
  for (const auto& [person, states] : people) {
    ASSERT_NE(person, nullptr);
    ASSERT_NE(person->GetPersonMovement(), nullptr);
    EXPECT_GT(person->GetPersonMovement()->_speed, 0);
    auto* skeleton = person->GetPersonAnimator()->GetSkeletonAnimation();
    ASSERT_TRUE(skeleton->skeletonData()) << person->name();
    for (QEV::AnimatorState state : states)
      EXPECT_GT(person->GetPersonAnimator()->GetSpecificAnimationDuration(state), 0)
          << person->name() << " " << QEV::AnimationName(state);
  }
  // The father is already on his way with the box.
  const std::string papaPlays = family->papa->GetComponent<engine::skeleton::SkeletonAnimation>()->AnimationName();
  EXPECT_TRUE(papaPlays == "walk_box" || papaPlays == "drop_box") << papaPlays;
  EXPECT_GT(family->papa->transform().position().x, QEV::MenuPersonController::kPapaTake.x);
  EXPECT_EQ(family->papa->name(), "papa");
  EXPECT_EQ(family->tobrun->name(), "tobrun");
  EXPECT_EQ(family->nuka->name(), "nuka");

  // The music the menu asks for is in the clip catalogue.
  int loops = 0;
  for (const auto& clip : engine::AudioClip::LoadAll("Sounds/NonLanguage"))
    if (clip->name() == "Loop_1" || clip->name() == "Loop_2") ++loops;
  EXPECT_EQ(loops, 2);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(MainMenuSceneTest, TheModeButtonsAreLargeAndApartOnWideAndNarrowScreens) {
  BootToFirstScene();
  for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{1280, 720}}) {
    engine::Screen::SetResolution(width, height);
    const engine::Rect easy = ScreenRect("EasyModeButton"), hard = ScreenRect("HardModeButton");
    for (const engine::Rect& r : {easy, hard}) {
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.width, width);
      EXPECT_LE(r.y + r.height, height);
      // A child's finger: at least a fifth of the screen's height and a quarter of its width.
      EXPECT_GE(r.height, height / 5.0f) << width << "x" << height;
      EXPECT_GE(r.width, width / 4.0f) << width << "x" << height;
    }
    EXPECT_GE(hard.x - (easy.x + easy.width), width / 10.0f) << "a gap between them";
    EXPECT_GE(easy.y, height / 2.0f) << "above the family";
  }
  for (const char* name : {"EasyModeButton", "HardModeButton"}) {
    auto* button = Find(name).GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_NE(Find(name).transform().root()->gameObject().GetComponent<engine::Canvas>(), nullptr);
  }
}

TEST_F(MainMenuSceneTest, TappingHardModeStoresFiveAndGoesToTheMap) {
  BootToFirstScene();
  EXPECT_EQ(BufferManagerTwo::GetVar<int>(BufferManagerTwo::Vars::Age, -1), -1);
  ASSERT_TRUE(TapCentre("HardModeButton"));
  EXPECT_EQ(BufferManagerTwo::GetVar<int>("Age", -1), 5);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(BufferManagerTwo::GetVar<int>("Age", -1), 5);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(MainMenuSceneTest, TappingEasyModeStoresZeroAndGoesToTheMap) {
  BootToFirstScene();
  BufferManagerTwo::SetVar(BufferManagerTwo::Vars::Age, 5);
  ASSERT_TRUE(TapCentre("EasyModeButton"));
  EXPECT_EQ(BufferManagerTwo::GetVar<int>("Age", -1), 0);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

}  // namespace
}  // namespace menutest
