/*
 * Drives the hidden spot and the PIN window behind it, mostly by simulated taps and keys with the
 * world stepped frame by frame. Each test starts from the loaded game scene; TapSpot brings up the
 * window, EnterPin types into it, and Access looks it up afresh, so null tells that it has gone.
 * Time is counted in frames, 60 to the second. The spot belongs to the game scene, so its count is
 * read only while that scene is active.
 */
#include <gtest/gtest.h>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/core/AdsSettingsData.h"
#include "devpanel/AccessWindow.h"
#include "devpanel/HiddenWindow.h"
#include "devpanel/PanelSettings.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "support/TempDataDir.h"
#include "DevPanelTestSupport.h"

namespace devpaneltest {
namespace {

using QEV::HiddenInformation;

// The middle of the 100 x 100 spot in the top left corner: x is 100 / 2, and y, counted from the
// bottom, is 600 - 50.
constexpr engine::Vector2 kSpot{50, 550};

class HiddenAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spot_ = LoadGameScene();
    ASSERT_NE(spot_, nullptr);
  }
  // Frames run after every tap, the last one included, because taps within one frame count once.
  // TapSpot(5, 60) therefore takes 300 frames, or 5 s.
  static void TapSpot(int times, int framesBetween = 1) {
    for (int i = 0; i < times; ++i) {
      engine::Pointer::Tap(kSpot);
      engine::World::RunFrames(framesBetween);
    }
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
  // Null if the canvas is missing, has no holder, or holds another kind of window. The holder owns
  // the result, so it must not be used after the window closes.
  static HiddenInformation::AccessWindow* Access() {
    engine::SceneObject* canvas = engine::SceneObject::Find("AccessWindow");
    auto* holder = canvas ? canvas->GetComponent<HiddenInformation::WindowHolder>() : nullptr;
    return holder ? dynamic_cast<HiddenInformation::AccessWindow*>(holder->window.get()) : nullptr;
  }
  static void Type(const std::string& digits) {
    for (char c : digits) {
      // Works for digits alone: '7' - '0' is 7, which is added to the code of Alpha0 and relies on
      // the digit keys having consecutive codes.
      const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + (c - '0'));
      engine::Input::InjectKeyDown(key);
      engine::Input::InjectKeyUp(key);
      engine::World::RunFrames(1);
    }
  }
  // Focuses the PIN field with a tap and types the digits, then Return.
  static void EnterPin(const std::string& pin) {
    engine::Pointer::Tap(CentreOf("InputField"));
    engine::World::RunFrames(1);
    Type(pin);
    engine::Input::InjectKeyDown(engine::KeyCode::Return);
    engine::Input::InjectKeyUp(engine::KeyCode::Return);
    engine::World::RunFrames(1);
  }

  testsupport::TempDataDir dir_;
  engine::LogCapture log_;
  HiddenInformation* spot_ = nullptr;
};

TEST_F(HiddenAccessTest, SixTapsWithinEightSecondsOpenThePinWindowInTheEmptyPanelScene) {
  // The sixth tap comes 300 frames, 5 s, after the first, so it is still inside the eight seconds.
  TapSpot(5, 60);
  EXPECT_EQ(ActiveScene(), "Game");
  EXPECT_EQ(spot_->clicks(), 5);
  TapSpot(1);
  EXPECT_EQ(ActiveScene(), "HiddenInfo");
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Game").isLoaded());
  ASSERT_NE(Access(), nullptr);
  EXPECT_EQ(Access()->succsesArg(), "Game");
  // With no main camera the first of all cameras is checked instead; front() needs at least one to
  // exist.
  engine::Camera* camera = engine::Camera::main() ? engine::Camera::main() : engine::Camera::allCameras().front();
  EXPECT_EQ(camera->backgroundColor(), (engine::Color(engine::Color32{140, 57, 57, 255})));
}

TEST_F(HiddenAccessTest, TheCountStartsAgainEightSecondsAfterTheFirstTap) {
  // First tap, then four more; the count clears on the frame 8 s after the first.
  TapSpot(5, 1);
  // TapSpot has already used 5 frames, so this stops exactly at frame 480, 8 s after the first
  // tap, where the count still stands. The next frame clears it.
  engine::World::RunFrames(480 - 5);
  EXPECT_EQ(spot_->clicks(), 5);
  engine::World::RunFrames(1);
  EXPECT_EQ(spot_->clicks(), 0);
  TapSpot(1);
  EXPECT_EQ(ActiveScene(), "Game");
  EXPECT_EQ(spot_->clicks(), 1);
  // These five and the single tap before them make six, so the tap after the reset was the first
  // of a new count.
  TapSpot(5);
  EXPECT_EQ(ActiveScene(), "HiddenInfo");
}

TEST_F(HiddenAccessTest, AnInactiveSpotIgnoresTapsAndOneFrameCountsOneTap) {
  spot_->active = false;
  TapSpot(6);
  EXPECT_EQ(spot_->clicks(), 0);
  spot_->active = true;
  // The same tap as a pointer click and as a collider's mouse-down.
  engine::PointerEventData data;
  // No frame runs between the two calls, so they fall into the same frame and the count becomes 1,
  // not 2.
  spot_->OnPointerClick(data);
  spot_->OnMouseDown();
  EXPECT_EQ(spot_->clicks(), 1);
}

TEST_F(HiddenAccessTest, TheRightPinOpensThePanelOnceAndAWrongOneChangesNothing) {
  TapSpot(6);
  ASSERT_NE(Access(), nullptr);
  EnterPin("1111");
  ASSERT_NE(Access(), nullptr);
  EXPECT_EQ(Access()->passwordInput()->text(), "1111");
  EXPECT_EQ(engine::SceneObject::Find("HiddenInfo"), nullptr);

  // A wrong PIN stays in the field and EnterPin does not empty it, so the old digits have to go
  // before the next try.
  Access()->passwordInput()->SetText("");
  EnterPin(QEV::PanelSettings::Pin());
  EXPECT_EQ(Access(), nullptr);  // the window went with its canvas
  // The panel's canvas and the scene share a name. This finds the object, which was still null
  // after the wrong PIN although the scene was already active.
  engine::SceneObject* panel = engine::SceneObject::Find("HiddenInfo");
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->GetComponent<HiddenInformation::WindowHolder>(), nullptr);
  EXPECT_EQ(ActiveScene(), "HiddenInfo");
  // The PIN is a setting and never reaches the log.
  for (const engine::LogEntry& e : log_.Entries()) EXPECT_EQ(e.message.find(QEV::PanelSettings::Pin()), std::string::npos);
}

TEST_F(HiddenAccessTest, WrongPinsLockTheEntryForAWhile) {
  TapSpot(6);
  HiddenInformation::AccessWindow* access = Access();
  ASSERT_NE(access, nullptr);
  ASSERT_EQ(QEV::PanelSettings::MaxWrongAttempts(), 5);
  // Tries 0000 to 0004 straight on the window, without the input field. The configured PIN must
  // not be among them.
  for (int i = 0; i < 5; ++i) access->CheckValidPassword("000" + std::to_string(i));
  EXPECT_TRUE(QEV::PanelSettings::IsLocked());
  EXPECT_TRUE(log_.Contains("too many wrong PINs"));
  // While the lock lasts even the right PIN leaves the window open.
  access->CheckValidPassword(QEV::PanelSettings::Pin());
  EXPECT_NE(Access(), nullptr);
  // The extra frame steps past the end of the lock: 30 s, for example, would give 1801 frames.
  engine::World::RunFrames(static_cast<int>(QEV::PanelSettings::LockoutSeconds() * 60) + 1);
  EXPECT_FALSE(QEV::PanelSettings::IsLocked());
  access->CheckValidPassword(QEV::PanelSettings::Pin());
  engine::World::RunFrames(1);
  EXPECT_EQ(Access(), nullptr);
}

TEST_F(HiddenAccessTest, CancelLoadsTheSceneThatWasLeftAndStartsTheInterstitialPacingAgain) {
  QEV::ADS::AdsSettings::SetSettings(std::make_shared<QEV::ADS::AdsSettingsData>());
  QEV::ADS::AdsSettings::SetInterstitialInterval(20);
  QEV::AdsManager::ResetLastInterstitialTime();
  // 600 frames are 10 s, which leaves 10 of the 20 s interval.
  engine::World::RunFrames(600);
  ASSERT_NEAR(QEV::AdsManager::GetInterDelayLeft(), 10, 1e-3);
  TapSpot(6);
  ASSERT_NE(Access(), nullptr);
  engine::World::RunFrames(1);
  engine::Pointer::Tap(CentreOf("CancelButton"));
  engine::World::RunFrames(1);
  // Read in the frame of the cancel, before the scene changes: the tolerance of 1e-3 is smaller
  // than one frame, about 0.017 s.
  EXPECT_NEAR(QEV::AdsManager::GetInterDelayLeft(), 20, 1e-3);
  engine::World::RunFrames(1);
  EXPECT_EQ(ActiveScene(), "Game");
  EXPECT_EQ(engine::SceneObject::Find("AccessWindow"), nullptr);
}

}  // namespace
}  // namespace devpaneltest
