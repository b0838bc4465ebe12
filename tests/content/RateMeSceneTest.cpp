// The rate dialogue where the game puts it: leaving "Stairs" on Android with
// internet the switch detours through "RateMeScene"; the child answers with
// taps on the stars and the buttons (injected pointer input), and the switch
// goes on to the scene that was asked for.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "promotion/rateme/RateMeComponents.h"
#include "promotion/rateme/RateMeModule.h"
#include "support/PlayerBoot.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

using engine::Application;
using engine::Prefs;
using engine::SceneObject;
using QEV::SceneManagement::SceneLoaderBase;
using RateMePlugin::RateMeModule;

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

class RateMeSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    Application::SetPlatform(engine::RuntimePlatform::Android);
    Application::SetIdentifier("com.qev.ollop");
    Application::SetInternetReachability(Application::NetworkReachability::ReachableViaLocalAreaNetwork);
    BootAsThePlayer();
    StepUntilSwitched();
  }

  // Plays "Stairs" (as the map would switch to it), then leaves it for the map.
  void LeaveStairs() {
    SceneLoaderBase::SwitchToScene("Stairs");
    StepUntilSwitched();
    ASSERT_EQ(Active(), "Stairs");
    SceneLoaderBase::SwitchToScene("Map");
    StepUntilSwitched();
    // The fade back to the new scene takes taps until it has cleared.
    for (int i = 0; i < 90; ++i) engine::World::Step(1.0f / 60);
  }

  // A tap at the centre of a named object's rectangle on screen.
  static void Tap(const std::string& name) {
    SceneObject* object = SceneObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    const engine::Rect r = object->rectTransform()->worldRect();
    engine::Pointer::Tap({r.x + r.width / 2, r.y + r.height / 2});
    engine::World::Step(1.0f / 60);
  }

  static float Alpha(const std::string& star) {
    return SceneObject::Find(star)->GetComponent<engine::Image>()->color().a;
  }

  testsupport::TempDataDir data;
  engine::LogCapture log;
};

TEST_F(RateMeSceneTest, AGoodStarOpensTheStoreOneSecondLaterAndTheDialogueIsNeverOfferedAgain) {
  LeaveStairs();
  ASSERT_EQ(Active(), "RateMeScene");
  EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "Map");
  EXPECT_EQ(RateMeModule::is_shown(), RateMeModule::DialogState::ShowOnScene);
  auto* question = SceneObject::Find("Panel")->GetComponentInChildren<RateMePlugin::TextScript>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->txt->text(), "Do you like the game? Rate it!");
  auto* rate = SceneObject::Find("RateButton")->GetComponent<engine::Button>();
  EXPECT_FALSE(rate->interactable()) << "no star tapped yet";

  Tap("Star4");
  const int tapFrame = engine::Time::frameCount();
  EXPECT_EQ(Alpha("Star1"), 1.0f);
  EXPECT_EQ(Alpha("Star4"), 1.0f);
  EXPECT_NEAR(Alpha("Star5"), 100.0f / 255.0f, 1e-6f);
  EXPECT_TRUE(rate->interactable());

  int openedFrame = -1;
  for (int i = 0; i < 120 && openedFrame < 0; ++i) {
    engine::World::Step(1.0f / 60);
    if (!Application::lastOpenedURL().empty()) openedFrame = engine::Time::frameCount();
  }
  // The tap's own frame starts the wait; the 60th frame after it ends it.
  EXPECT_EQ(openedFrame - tapFrame, 60);
  EXPECT_EQ(Application::lastOpenedURL().rfind("market://details?id=com.qev.ollop", 0), 0u);
  EXPECT_EQ(Prefs::GetInt(RateMeModule::positive_var), 1);
  StepUntilSwitched();
  EXPECT_EQ(Active(), "Map");

  // Long after the offer's pause: a positive rating ends the offers.
  for (int i = 0; i < 130 * 60; ++i) engine::World::Step(1.0f / 60);
  LeaveStairs();
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(log.Count("RateMeDialogue: open URL="), 1);
}

TEST_F(RateMeSceneTest, ABadStarTakesBackAGoodStarsPendingRatingAndTheRateButtonCountsANegative) {
  LeaveStairs();
  ASSERT_EQ(Active(), "RateMeScene");
  Tap("Star5");
  Tap("Star2");
  EXPECT_EQ(Alpha("Star2"), 1.0f);
  EXPECT_NEAR(Alpha("Star3"), 100.0f / 255.0f, 1e-6f);
  for (int i = 0; i < 90; ++i) engine::World::Step(1.0f / 60);
  EXPECT_TRUE(Application::lastOpenedURL().empty()) << "the good star's rating was taken back";
  EXPECT_EQ(Active(), "RateMeScene");

  Tap("RateButton");
  StepUntilSwitched();
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(Prefs::GetInt(RateMeModule::negative_var), 1);
  EXPECT_EQ(Prefs::GetInt(RateMeModule::positive_var), 0);
  EXPECT_TRUE(Application::lastOpenedURL().empty());
}

// A good star, then the close or the rate button before its second is up:
// the button rates at once and the star's pending rating is taken back.
class RateMeAnswerTest : public RateMeSceneTest, public testing::WithParamInterface<const char*> {};

TEST_P(RateMeAnswerTest, AButtonAfterAGoodStarRatesOnce) {
  LeaveStairs();
  ASSERT_EQ(Active(), "RateMeScene");
  Tap("Star5");
  EXPECT_TRUE(RateMeModule::IsRatingPending());
  Tap(GetParam());
  EXPECT_FALSE(RateMeModule::IsRatingPending());
  for (int i = 0; i < 120; ++i) engine::World::Step(1.0f / 60);
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(Prefs::GetInt(RateMeModule::positive_var), 1) << "the star's late rating does not count again";
  EXPECT_EQ(log.Count("RateMeDialogue: open URL="), 1);
  EXPECT_EQ(Prefs::GetInt(RateMeModule::closed_var), 0);
  EXPECT_EQ(Prefs::GetInt(RateMeModule::negative_var), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RateMeAnswerTest, testing::Values("CloseButton", "RateButton"),
                         [](const auto& button) { return std::string(button.param); });

TEST_F(RateMeSceneTest, ClosesAreCountedAndTheOfferWaitsItsIntervalBetweenVisits) {
  for (int visit = 1; visit <= 3; ++visit) {
    LeaveStairs();
    ASSERT_EQ(Active(), "RateMeScene") << "visit " << visit;
    Tap("CloseButton");
    StepUntilSwitched();
    ASSERT_EQ(Active(), "Map");
    EXPECT_EQ(Prefs::GetInt(RateMeModule::closed_var), visit);
    if (visit == 1) {
      LeaveStairs();
      EXPECT_EQ(Active(), "Map") << "within 120 s of the last visit";
    }
    for (int i = 0; i < 121 * 60; ++i) engine::World::Step(1.0f / 60);
  }
  LeaveStairs();
  EXPECT_EQ(Active(), "Map") << "three refusals end the offers";
}

TEST_F(RateMeSceneTest, WithoutInternetTheSwitchGoesStraightOn) {
  Application::SetInternetReachability(Application::NetworkReachability::NotReachable);
  LeaveStairs();
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(RateMeModule::is_shown(), RateMeModule::DialogState::Hided);
}

}  // namespace
}  // namespace contenttest
