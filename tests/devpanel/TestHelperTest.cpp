#include "devpanel/TestHelper.h"

#include <gtest/gtest.h>

#include <thread>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/core/AdsSettingsData.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "foundation/core/ServiceContainer.h"
#include "support/TempDataDir.h"
#include "DevPanelTestSupport.h"

namespace devpaneltest {
namespace {

using Helper = QEV::HiddenInformation::TestHelper;

// The overlay on the service object over the game scene (800 x 600): its
// main button is at GUI (8, 300), 52 x 36.
class TestHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(LoadGameScene(), nullptr);
    helper_ = QEV::ServiceContainer::AddComponent<Helper>();
    engine::World::RunFrames(1);
  }
  // A GUI point (top left origin) as a pointer point.
  static engine::Vector2 At(float x, float y) { return {x, 600 - y}; }
  const engine::GuiControl* Control(const std::string& text) const {
    for (const engine::GuiControl& c : engine::Gui::lastControls())
      if (c.text == text) return &c;
    return nullptr;
  }

  testsupport::TempDataDir dir_;
  Helper* helper_ = nullptr;
};

TEST_F(TestHelperTest, ErrorsAreCollectedWithThreeLinesOfTheirTraceAndWarningsAreNot) {
  EXPECT_EQ(helper_->mainBtnRect, (engine::Rect{8, 300, 52, 36}));
  engine::Log::Warning("just a warning");
  engine::Log::Write({engine::LogType::Error, "it broke", "at one\n\nat two\nat three\nat four\nat five"});
  EXPECT_EQ(helper_->errorsCount, 1);
  EXPECT_EQ(helper_->errorsList.str(), "-- it broke\n > at one\n > at two\n > at three\n\n");
  // From another thread it reaches the overlay on the main thread, at the next frame.
  std::thread([] { engine::Log::Error("worker failed"); }).join();
  EXPECT_EQ(helper_->errorsCount, 1);
  engine::World::RunFrames(1);
  EXPECT_EQ(helper_->errorsCount, 2);
  ASSERT_NE(Control("ERRORS: 2"), nullptr);
  EXPECT_TRUE(Control("ERRORS: 2")->interactable);
}

TEST_F(TestHelperTest, TheSliderSetsTheTimeScaleInHalfSteps) {
  // The slider: x 65.2, 156 wide, at GUI y 318 to 336.
  struct Case {
    float x;
    float scale;
  };
  for (const Case& c : {Case{65.2f + 156.0f / 6, 0.5f}, Case{65.2f + 156.0f * 0.55f, 1.5f}, Case{300, 3}}) {
    engine::Pointer::Press(At(70, 327));
    engine::Pointer::Move(At(c.x, 327));
    engine::Pointer::Release();
    engine::World::RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale) << c.x;
  }
  engine::World::RunFrames(1);
  EXPECT_NE(Control("Scale x3"), nullptr);
}

TEST_F(TestHelperTest, TheStatusLinesShowPacingAndTheClock) {
  auto settings = std::make_shared<QEV::ADS::AdsSettingsData>();
  QEV::ADS::AdsSettings::SetSettings(settings);
  QEV::ADS::AdsSettings::SetInterstitialInterval(20);
  QEV::AdsManager::ResetLastInterstitialTime();
  engine::World::RunFrames(438);  // 7.3 s: 12.7 s of pacing left
  EXPECT_NE(helper_->BuildSystemInfo().find("\nInter: 12 sec delay (Count 0) "), std::string::npos)
      << helper_->BuildSystemInfo();
  engine::World::RunFrames(75 * 60 - 438 - 2);
  EXPECT_NE(helper_->BuildSystemInfo().find("\nTime: 01:15 FPS: "), std::string::npos) << helper_->BuildSystemInfo();
  EXPECT_NE(helper_->totalSystemInfo.find("Scene: Game : "), std::string::npos);
  EXPECT_NE(helper_->BuildSystemInfo().find("FPS: 60"), std::string::npos);
  // A frame that took no time gives no rate, not a division by zero.
  helper_->nextUpdateTime = -1;
  engine::World::Step(0);
  EXPECT_EQ(helper_->lastFPS, 0);
}

TEST_F(TestHelperTest, WhileTheErrorListIsOpenTapsDoNotReachTheGame) {
  int clicks = 0;
  engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
  engine::SceneObject* object =
      QEV::CanvasConstructor::AddObject("GameButton", &canvas->transform(), {0.5f, 0, 1, 1}, {0, 0, 0, 0});
  object->AddComponent<engine::Image>();
  object->AddComponent<engine::Button>()->onClick.Add([&clicks] { ++clicks; });
  engine::Log::Error("boom");
  engine::World::RunFrames(1);

  engine::Pointer::Tap(At(10, 345));  // the errors button, below the main one
  engine::World::RunFrames(2);  // the list shows before the next tap
  ASSERT_TRUE(helper_->openErrorsLog);
  EXPECT_FALSE(engine::EventSystem::current());
  engine::Pointer::Tap(At(600, 300));
  engine::World::RunFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(helper_->openErrorsLog);  // that tap closed the list
  engine::Pointer::Tap(At(600, 300));
  engine::World::RunFrames(1);
  EXPECT_EQ(clicks, 1);

  // Gone with its list open, the overlay gives the game its taps back.
  engine::Pointer::Tap(At(10, 345));
  engine::World::RunFrames(1);
  ASSERT_TRUE(helper_->openErrorsLog);
  engine::World::Destroy(helper_);
  engine::World::RunFrames(1);
  EXPECT_TRUE(engine::EventSystem::current());
}

TEST_F(TestHelperTest, TheMainButtonTogglesTheStatusAndDragsAlong) {
  ASSERT_NE(Control("Hide"), nullptr);
  engine::Pointer::Tap(At(20, 310));
  engine::World::RunFrames(1);
  EXPECT_FALSE(helper_->open);
  engine::Pointer::Drag(At(20, 310), At(120, 410), 4);
  engine::World::RunFrames(7);
  EXPECT_EQ(helper_->mainBtnRect, (engine::Rect{108, 400, 52, 36}));
}

}  // namespace
}  // namespace devpaneltest
