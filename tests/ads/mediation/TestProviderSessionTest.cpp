// The test provider between real scene switches: an interstitial holds the
// switch until its close button is pressed, a rewarded video pays once, and
// a scripted 30-minute session keeps the pacing and leaks no slot.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/core/AdNetwork.h"
#include "ads/core/AdsManager.h"
#include "ads/core/InterstitialAdsOffer.h"
#include "ads/mediation/AdBaseManager.h"
#include "ads/mediation/DummyProvider.h"
#include "ads/mediation/EditorBannerUtils.h"
#include "ads/mediation/MediationManager.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/input/Pointer.h"
#include "engine/objects/World.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "framework/scenes/SceneTestSupport.h"

namespace mediationtest {
namespace {

using QEV::AdsInterop;
using QEV::AdsManager;
using QEV::AdType;
using QEV::ADS::Core::MediationManager;
using QEV::ADS::Mediation::DummyProvider;
using scenetest::SceneLoaderBase;

// Plays the ads stack with the built-in dummy provider between real scene switches and presses the
// buttons that the provider draws. The fixture installs the provider table and the manager, hooks
// its listeners, boots, applies a one-provider order and settles on the Map scene; tearing down
// undoes this. The session tests step frame by frame and compare the ad events and times gathered
// by the listeners with what the player did. The remaining tests need no fixture: they pin the
// provider's fail draw and the banner geometry.
constexpr const char* kInterstitialClose = " Close\n\nInterstitial Ad";
// Labels are compared whole, so the leading space and the blank line inside are part of the key.
constexpr const char* kRewardedClose = " Close\n\nRewarded Video Ad";
constexpr const char* kRewardedComplete = " Complete\n\nRewarded Video Ad";

// Each call builds a new object, which lets the long session hand over a second, equal order
// halfway.
std::shared_ptr<QEV::ADS::AdsSettingsData> DummyOrder() {
  auto data = std::make_shared<QEV::ADS::AdsSettingsData>();
  data->debugMode = true;
  // The provider list is optional and starts out empty, so it has to be created before the push
  // through the arrow.
  data->providers.emplace();
  data->providers->push_back(std::make_shared<QEV::ADS::Mediation::MediationInfo>(QEV::ADS::Core::AdNetwork::Dummy));
  data->Banner = std::vector<int>{0};
  data->Interstitial = data->Banner;
  data->Rewarded = data->Banner;
  return data;
}

// The GUI pass's button of that label, if the last pass drew one.
const engine::GuiControl* GuiButton(const std::string& label) {
  // The result points into the GUI's own list, so callers use it before they step another frame.
  for (const auto& c : engine::Gui::lastControls())
    if (c.kind == engine::GuiControlKind::Button && c.text == label) return &c;
  return nullptr;
}

// Asks the provider, while GuiButton reads the last GUI pass. A hit here does not prove that a
// rectangle has been drawn, so a test that needs one checks both.
bool HasButton(const std::string& label) {
  const auto buttons = DummyProvider::VisibleButtons();
  return std::any_of(buttons.begin(), buttons.end(), [&](const auto& b) { return b.label == label; });
}

// The three vectors are filled by the listeners alone: interstitial actions in the order they are
// logged, and the times of shows and closes on the unscaled clock.
class TestProviderSession : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    // A mobile platform other than Android: the mediation runs and analytics go out.
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    // The table comes before the order, because the order's providers are made from it.
    MediationManager::SetProviderTable(QEV::ADS::Mediation::ProviderTable::BuiltIn());
    AdsInterop::SetManager(&mediation);
    QEV::AnalyticsManager::OnLogEvent() += sink_;
    AdsInterop::OnInterstitialShown += shown_;
    AdsInterop::OnInterstitialClosed() += closed_;
    BootToFirstScene();
    MediationManager::CreateOrUpdateProviders(DummyOrder());
    // Each test starts on Map with no switch in progress, which is why the switch is run to its
    // end here.
    SceneLoaderBase::SwitchToScene("Map");
    ASSERT_TRUE(Finish());
  }
  void TearDown() override {
    // The listeners capture this fixture, so they are unhooked before it goes away and before the
    // shutdown can raise anything.
    AdsInterop::OnInterstitialShown -= shown_;
    AdsInterop::OnInterstitialClosed() -= closed_;
    QEV::AnalyticsManager::OnLogEvent() -= sink_;
    MediationManager::Shutdown();
    // The manager is a member of the fixture, so the global pointer to it is cleared before the
    // member is destroyed.
    AdsInterop::SetManager(nullptr);
    SceneSwitchTest::TearDown();
  }

  QEV::ADS::Core::MediationManager mediation;
  std::vector<std::string> events;
  std::vector<float> shown_at;
  std::vector<float> closed_at;

 private:
  // Relies on the ad event carrying an "ad" field, and an "action" field when the ad is an
  // interstitial. Rewarded and banner events are left out, so the expected lists stay short.
  QEV::AnalyticsManager::EventHandler sink_{[this](const std::string& name, const QEV::AnalyticsFields* fields) {
    if (name != "QEV_AdEvent" || !fields) return;
    if (QEV::ToString(*fields->Find("ad")) == "Interstitial") events.push_back(QEV::ToString(*fields->Find("action")));
  }};
  engine::Action shown_{[this] { shown_at.push_back(engine::Time::unscaledTime()); }};
  // A close counts only while interstitial_shown() is true, so that closed_at pairs up with
  // shown_at in the pacing check.
  engine::Action closed_{[this] {
    if (AdsInterop::interstitial_shown()) closed_at.push_back(engine::Time::unscaledTime());
  }};
};

TEST_F(TestProviderSession, AnInterstitialHoldsTheSwitchUntilItsCloseButtonIsPressed) {
  ASSERT_TRUE(RunUntil([] { return AdsManager::IsInterstitialReady(); }));
  // Ends the pacing delay, so that the next switch is allowed to show an ad at once.
  AdsManager::SetInterDelayDone();
  SceneLoaderBase::SwitchToScene("Stairs");
  ASSERT_TRUE(RunUntil([] { return HasButton(kInterstitialClose); }));
  // Five seconds at sixty frames a second: the switch must wait for the player and not run out by
  // itself.
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(Active(), "Map");
  EXPECT_TRUE(AdsManager::IsDisplayedInterstitial());

  // The whole screen is the close button; a tap on it closes the ad.
  const engine::GuiControl* button = GuiButton(kInterstitialClose);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->interactable);
  EXPECT_FLOAT_EQ(button->screenRect.width, static_cast<float>(engine::Screen::width()));
  // Taps the centre of the rectangle, so the press takes the way through pointer and GUI that
  // PressButton skips.
  engine::Pointer::Tap({button->screenRect.x + button->screenRect.width / 2,
                        button->screenRect.y + button->screenRect.height / 2});
  ASSERT_TRUE(RunUntil([] { return !HasButton(kInterstitialClose); }, 3));
  // Click and close reach the mediation on the next frame, the close two frames on.
  Frame();
  EXPECT_TRUE(AdsManager::IsDisplayedInterstitial());
  Frame();
  EXPECT_FALSE(AdsManager::IsDisplayedInterstitial());
  // The interval counts again from the close.
  EXPECT_NEAR(AdsManager::GetInterDelayLeft(), 30.0f, 1e-3);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
  // The whole list is compared, so a repeated or reordered event fails too; the one tap yields
  // both Click and Closed.
  EXPECT_EQ(events, (std::vector<std::string>{"TryShow", "Shown", "Click", "Closed"}));
  // The log line is demanded only while native debugging is on; otherwise the second half makes
  // the check pass.
  EXPECT_TRUE(log.Contains("Reset delay for next show Interstitial") || !QEV::ADS::AdsSettings::IsNativeDebugEnabled());
}

TEST_F(TestProviderSession, ARewardedVideoPaysWhenWatchedToTheEndAndFailsWhenClosedEarly) {
  struct Case {
    const char* button;
    int successful;
    int fail;
  };
  // The second round has to wait for a fresh ad, so the loop also shows that the slot loads again
  // after a show.
  for (const Case c : {Case{kRewardedComplete, 1, 0}, Case{kRewardedClose, 0, 1}}) {
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsRewardedReady(); }));
    int successful = 0;
    int fail = 0;
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd([&] { ++successful; }, [&] { ++fail; }));
    ASSERT_TRUE(RunUntil([&] { return HasButton(c.button) && GuiButton(c.button); }, 5));
    // Close on the upper half, complete on the lower one (GUI pass rectangles from the bottom).
    EXPECT_GT(GuiButton(kRewardedClose)->screenRect.y, GuiButton(kRewardedComplete)->screenRect.y);
    ASSERT_TRUE(DummyProvider::PressButton(c.button));
    // Ten frames leave room for a second callback, so the equal counts below mean exactly one
    // outcome.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(successful, c.successful);
    EXPECT_EQ(fail, c.fail);
    EXPECT_FALSE(AdsManager::IsDisplayedRewardedVideo());
  }
  // With no ad on screen there is no such button, and the press reports false.
  EXPECT_FALSE(DummyProvider::PressButton(kRewardedClose));
}

TEST_F(TestProviderSession, AThirtyMinuteSessionKeepsThePacingPaysEachRewardOnceAndLeaksNoSlot) {
  constexpr float kSession = 30 * 60;
  constexpr float kInterval = 30.0f;
  int asked = 0;
  int outcomes = 0;
  int rewarded_shows = 0;
  bool rewarded_up = false;
  float next_switch = engine::Time::unscaledTime() + 7;
  float next_reward = engine::Time::unscaledTime() + 45;
  // Frames left until the next press; -1 means that no press is planned.
  int press_in = -1;
  // Weak pointers, so that the test itself keeps no slot alive.
  std::vector<std::weak_ptr<QEV::ADS::Mediation::AdAgent>> seen;
  const auto remember = [&] {
    if (const auto p = DummyProvider::Current()) {
      for (const auto& w : p->interstitials) seen.push_back(w);
      for (const auto& w : p->rewardeds) seen.push_back(w);
      for (const auto& w : p->banners) seen.push_back(w);
    }
  };
  while (engine::Time::unscaledTime() < kSession) {
    const float now = engine::Time::unscaledTime();
    // Switches come every 11 seconds, well inside the 30-second interval, so many of them must
    // pass without an ad.
    if (!SceneLoaderBase::IsLoadingLevel() && now >= next_switch) {
      SceneLoaderBase::SwitchToScene(Active() == "Map" ? "Stairs" : "Map");
      next_switch = now + 11;
    }
    if (!rewarded_up && !AdsManager::IsDisplayedInterstitial() && now >= next_reward &&
        AdsManager::IsRewardedReady()) {
      ++asked;
      // Both callbacks raise the same counter, so it equals the number of shows only if each show
      // ends once.
      if (AdsManager::TryShowRewardedVideoAd([&] { ++outcomes; }, [&] { ++outcomes; })) {
        ++rewarded_shows;
        rewarded_up = true;
        press_in = 150;
        next_reward = now + 97;
      }
    }
    // The child closes each ad a few seconds after it appears; every second
    // rewarded video is watched to its end.
    if (press_in < 0 && HasButton(kInterstitialClose)) press_in = 200;
    // The decrement below turns 0 into -1 after the press, which frees the countdown for the next
    // ad.
    if (press_in == 0) {
      if (HasButton(kInterstitialClose)) DummyProvider::PressButton(kInterstitialClose);
      // The first request is closed early, the second watched to its end, and so on by the parity
      // of asked.
      if (HasButton(kRewardedComplete))
        DummyProvider::PressButton(asked % 2 == 0 ? kRewardedComplete : kRewardedClose);
      rewarded_up = false;
    }
    if (press_in >= 0) --press_in;
    // Halfway a newer order arrives and takes the slots over.
    if (std::abs(now - kSession / 2) < 0.5f / 60) {
      // The slots are noted before the new order can replace them. The window reaches half a frame
      // to each side of 900 seconds, so one frame falls into it.
      remember();
      MediationManager::CreateOrUpdateProviders(DummyOrder());
    }
    Frame();
  }
  // Lets the outcome of a press made in the last frames arrive.
  for (int i = 0; i < 30; ++i) Frame();

  ASSERT_GE(shown_at.size(), 20u);
  // The last interstitial may still be open when the loop ends, so one close may be lacking.
  ASSERT_GE(closed_at.size(), shown_at.size() - 1);
  // Measured from the previous close, not the previous show: after a close at 100 s the next ad
  // may come at 129.9 s at the earliest.
  for (size_t i = 1; i < shown_at.size(); ++i) {
    EXPECT_GE(shown_at[i] - closed_at[i - 1], kInterval - 0.1f) << "interstitial " << i;
  }
  EXPECT_GE(rewarded_shows, 10);
  EXPECT_EQ(outcomes, rewarded_shows);

  remember();
  // Without this, an empty list would let the leak check pass with nothing checked.
  ASSERT_FALSE(seen.empty());
  // TearDown shuts down once more, so Shutdown() has to stand being called twice.
  MediationManager::Shutdown();
  for (int i = 0; i < 3; ++i) Frame();
  for (const auto& weak : seen) EXPECT_TRUE(weak.expired());
}

TEST_F(TestProviderSession, OptionChangesAreEchoedInTheAdsLog) {
  QEV::ADS::AdsSettings::SetConsent(true);
  QEV::ADS::AdsSettings::Content::SetTaggedForChildren(true);
  Frame();
  EXPECT_TRUE(log.Contains("Internal\t[Dummy] Dummy Update consent True"));
  EXPECT_TRUE(log.Contains("Dummy Tagged For Children Changed True"));
}

// With this seed the engine's first closed draw in [0, 1] is exactly 1.
constexpr uint64_t kSeedDrawingOne = 3138459;

// The "No Fill" chance is a draw in [0, 1) below it: 1 never fills, 0 always does.
TEST(DummyProviderDraw, AFailChanceOfOneNeverFillsNotEvenOnTheTopDraw) {
  engine::Random::Seed(kSeedDrawingOne);
  // Pins the seed: if the generator changes, the test stops here instead of passing on a harmless
  // draw.
  ASSERT_EQ(engine::Random::value(), 1.0f);
  const auto provider = std::dynamic_pointer_cast<DummyProvider>(DummyProvider::Create());
  ASSERT_NE(provider, nullptr);
  const QEV::ADS::Mediation::MediationInfo info(QEV::ADS::Core::AdNetwork::Dummy);
  struct Case {
    float fail_percent;
    std::string error;
  };
  // A draw of exactly 1 is not below 1 and would wrongly fill the first case; a chance of 0 has no
  // draw below it, so the second case loads.
  for (const Case& c : {Case{1.0f, "No Fill"}, Case{0.0f, ""}}) {
    provider->fail_percent = c.fail_percent;
    const auto agent = provider->InitInterstitial(info);
    // Seeded again right before the load, so that no earlier draw can shift the value the load
    // gets.
    engine::Random::Seed(kSeedDrawingOne);
    provider->ScheduleLoad(agent);
    engine::World::RunFrames(3);
    EXPECT_EQ(agent->GetError(), c.error) << c.fail_percent;
    EXPECT_EQ(agent->IsAdCached(), c.error.empty()) << c.fail_percent;
  }
}

TEST(EditorBannerUtilsTest, TheNearestTableScreenGivesTheBannerItsSizeAndCorner) {
  const QEV::ADS::Core::EditorBannerUtils utils;
  struct Case {
    float aspect;
    float resolution_x;
  };
  // Neighbouring values straddle the changes of row: 1.4 takes the 2048 row and 1.5 the 800 one,
  // 2.01 the 1280 row and 2.03 the 1110 one. The outermost values, 1.0 and 3.0, still find a row.
  for (const Case c : {Case{1.0f, 2048}, Case{1.4f, 2048}, Case{1.5f, 800}, Case{1.6f, 800}, Case{1.7f, 800}, Case{1.78f, 1920},
                       Case{2.01f, 1280}, Case{2.03f, 1110}, Case{3.0f, 1110}}) {
    ASSERT_NE(utils.GetBannerProp(c.aspect), nullptr);
    EXPECT_EQ(utils.GetBannerProp(c.aspect)->resolution_x, c.resolution_x) << c.aspect;
  }
  // 1280 x 640: scale 1, banner scale 2.
  const auto rect = utils.GetBannerRect(QEV::AdSize::Standard_banner_320x50, QEV::AdPosition::Bottom_Right, 0,
                                        1280, 640);
  // 320 x 50 doubled is 640 x 100. Bottom right then puts x at 1280 - 640 = 640 and y at 640 - 100
  // = 540, with y counted from the top.
  EXPECT_FLOAT_EQ(rect.width, 640);
  EXPECT_FLOAT_EQ(rect.height, 100);
  EXPECT_FLOAT_EQ(rect.x, 640);
  EXPECT_FLOAT_EQ(rect.y, 540);
  const auto adaptive = utils.GetBannerRect(QEV::AdSize::Adaptive_banner, QEV::AdPosition::Top_Centered, 0, 1280, 640);
  // The adaptive banner takes the full screen width but keeps the height of 100, and at the top
  // its y is 0.
  EXPECT_FLOAT_EQ(adaptive.width, 1280);
  EXPECT_FLOAT_EQ(adaptive.height, 100);
  EXPECT_FLOAT_EQ(adaptive.y, 0);
}

}  // namespace
}  // namespace mediationtest
