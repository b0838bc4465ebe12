/*
 * Drives the pause dialogue through its buttons, interstitial ads, the back key and a scene
 * switch, and checks the pause flag, the time scale and the blocker after each. The fixture
 * installs an ad back end and subscribes PauseManager; a test then builds its dialogue with
 * MakePanel. The pause, the time scale and the sleep timeout are static state read straight after
 * the call that should change them. Animations and key presses advance only when the test steps
 * World.
 */
#include "framework/ui/PausePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/ads/AdsInterop.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"
#include "framework/settings/LinkerMenus.h"
#include "framework/ui/PauseButtons.h"
#include "framework/ui/PauseManager.h"
#include "support/TempDataDir.h"

using engine::Input;
using engine::KeyCode;
using engine::SceneObject;
using engine::Time;
using engine::World;
using QEV::AdsInterop;
using QEV::PauseManager;

namespace {

constexpr float kFrame = 1.0f / 60;
// The 0.2 s scaling of the panel.
constexpr int kScaleFrames = 12;

// Reports success for each request, so ShowInterstitialAd behaves as if an ad had come up. Nothing
// here ends the ad: the test calls AdsInterop::InterstitialClosed itself.
struct AcceptingBackEnd : QEV::IAdsManager {
  bool ShowAd(QEV::AdType, const std::optional<std::string>&) override { return true; }
  bool HideAd(QEV::AdType) override { return true; }
  bool IsAdLoaded(QEV::AdType) override { return true; }
  bool IsEnabled(QEV::AdType) override { return true; }
  void SetEnabled(QEV::AdType, bool) override {}
  void SetMutedAdSounds(bool) override {}
};

// Keeps the screen awake in the active scene.
struct AwakeHere : QEV::SceneManagement::SleeplessSceneBaseOffer {
  // Looks up the active scene on each call, so the offer fits whichever scene the test runs in.
  std::set<std::string> ScenesList() override { return {engine::SceneManager::GetActiveScene().name()}; }
};

// A switch that stays registered until the test completes it.
class HeldSwitch : public QEV::SceneManagement::TransitionHandler {
 public:
  HeldSwitch() : TransitionHandler(0) {}

 protected:
  void PrepareTransition() override {}
  // With no enumerator to run, nothing in this class ends the switch; the test does so with
  // CompleteTransition.
  engine::EnumeratorPtr LoadAction() override { return nullptr; }
};

// Takes two frames: the first sees the key go down, the second sees it released. Without the
// release a second press of the same key would not be a new one, and the back key test presses
// Escape several times in a row.
void PressKey(KeyCode key) {
  Input::InjectKeyDown(key);
  World::Step(kFrame);
  Input::InjectKeyUp(key);
  World::Step(kFrame);
}

class PausePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    AdsInterop::SetManager(&backEnd_);
    PauseManager::Subscribe();
  }
  // The manager is a raw pointer to a member of this fixture, so it must be cleared before the
  // fixture is destroyed.
  void TearDown() override { AdsInterop::SetManager(nullptr); }

  // A scene's pause dialogue: the component on a holder, panel and blocker below.
  void MakePanel() {
    holder = SceneObject::CreateUI("Pause");
    // The holder stays inactive while it is built, so the component is first enabled with its
    // panel and blocker references already set.
    holder->SetActive(false);
    SceneObject* pannel = SceneObject::CreateUI("Pannel");
    pannel->transform().SetParent(&holder->transform(), false);
    blocker = SceneObject::CreateUI("Blocker");
    blocker->transform().SetParent(&holder->transform(), false);
    panel = holder->AddComponent<QEV::Linker::PausePanel>();
    panel->pannel = engine::Ref<engine::RectTransform>(pannel->rectTransform());
    panel->blocker = engine::Ref<SceneObject>(blocker);
    holder->SetActive(true);
    World::Step(kFrame);  // its first frame closes it
  }
  // Both parts are needed because they differ while closing: pannel_shown drops at once, but the
  // blocker stays active until the panel has scaled down.
  bool open() const { return panel->pannel_shown && blocker->activeSelf(); }

  template <class B>
  B* MakeButton() {
    // The Button goes on before B, so it is already there when B is added; tests press it through
    // B's button field.
    SceneObject* object = SceneObject::CreateUI("Button");
    object->AddComponent<engine::Button>();
    return object->AddComponent<B>();
  }

  testsupport::TempDataDir data_;
  AcceptingBackEnd backEnd_;
  // These pointers are null until MakePanel runs, so open() may be called only after it.
  SceneObject* holder = nullptr;
  SceneObject* blocker = nullptr;
  QEV::PausePanel* panel = nullptr;
};

}  // namespace

TEST_F(PausePanelTest, APauseButtonOpensItAndABlockerTapAfterTheScalingResumes) {
  MakePanel();
  EXPECT_FALSE(open());
  auto* pause = MakeButton<QEV::PauseButton>();
  pause->button->Press();
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(open()) << "opens in the frame of the pause";

  // Taps count once the 0.2 s and one frame have passed.
  World::RunFrames(kScaleFrames, kFrame);
  engine::PointerEvents::ExecuteClick(*blocker);
  EXPECT_TRUE(PauseManager::IsPaused()) << "a tap during the scaling and one frame is ignored";
  World::Step(kFrame);
  engine::PointerEvents::ExecuteClick(*blocker);
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(panel->pannel_shown);
  // Twelve steps of a frame, the first at once.
  World::RunFrames(kScaleFrames - 2, kFrame);
  // The tap itself made step 1 and the ten frames made steps 2 to 11, so the blocker is still up.
  // The next frame is step 12 and switches it off.
  EXPECT_TRUE(blocker->activeSelf()) << "scales down first";
  World::Step(kFrame);
  EXPECT_FALSE(blocker->activeSelf());

  auto* toggle = MakeButton<QEV::PauseToggleButton>();
  toggle->button->Press();
  EXPECT_TRUE(PauseManager::IsPaused());
  // Unlike a tap on the blocker, the second press needs no wait for the scaling: no frame has
  // passed since the first.
  toggle->button->Press();
  EXPECT_FALSE(PauseManager::IsPaused());
}

// The ad's pause and the user's pause are kept apart: IsPaused holds while either is in force, but
// only the user's opens the panel.
TEST_F(PausePanelTest, AnInterstitialPausesWithoutOpeningAndAUserPauseOutlastsIt) {
  MakePanel();
  AdsInterop::ShowInterstitialAd();
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_FALSE(open()) << "no pause panel for the ad's pause";
  AdsInterop::InterstitialClosed();
  EXPECT_FALSE(PauseManager::IsPaused());

  PauseManager::SetPause(true);
  ASSERT_TRUE(open());
  AdsInterop::ShowInterstitialAd();
  AdsInterop::InterstitialClosed();
  // A few frames pass so that a resume arriving late after the ad would show up too.
  World::RunFrames(3, kFrame);
  EXPECT_TRUE(PauseManager::IsPaused()) << "the user's pause lasts through the ad";
  EXPECT_TRUE(open());
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(PausePanelTest, TheBackKeyTogglesThePauseUntilThePanelIsDisabledWhichResumes) {
  MakePanel();
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_TRUE(open());
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_FALSE(panel->pannel_shown);

  PressKey(KeyCode::Escape);
  ASSERT_TRUE(PauseManager::IsPaused());
  // Disabling the holder resumes within this call; no frame is stepped before the checks.
  holder->SetActive(false);
  EXPECT_FALSE(PauseManager::IsPaused()) << "a disabled panel leaves no pause behind";
  EXPECT_EQ(Time::timeScale(), 1);
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(PauseManager::IsPaused()) << "the back key is the panel's only while enabled";
}

TEST_F(PausePanelTest, OpenItLetsTheScreenSleepClosedItFollowsTheSleeplessOffer) {
  QEV::SceneManagement::SceneLoaderBase::AddOffer(std::make_shared<AwakeHere>());
  MakePanel();
  PauseManager::SetPause(true);
  EXPECT_EQ(engine::Screen::sleepTimeout(), 60);
  // The offer names the active scene, yet the open panel still sets a finite timeout. Closing
  // brings back the offer's setting at once, without a frame.
  PauseManager::SetPause(false);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
}

TEST_F(PausePanelTest, DuringASceneSwitchTheBackKeyDoesNothing) {
  using QEV::SceneManagement::SceneLoaderBase;
  MakePanel();
  auto held = std::make_shared<HeldSwitch>();
  // Getting the same handler back shows that the switch was accepted. Without that, the ignored
  // key below would prove nothing.
  ASSERT_EQ(SceneLoaderBase::ApplyTransition(held), held);
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(PauseManager::IsPaused());
  SceneLoaderBase::CompleteTransition(held.get());
  World::Step(kFrame);
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_TRUE(open());
}
