// The ads facade: interstitial pacing, the pairing of rewarded ads with their
// callbacks, the back-end start-up and its static set-up.
#include "ads/core/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AdsSettings.h"
#include "ads/core/AdsSettingsData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/RemoteSettings.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "framework/ui/PauseManager.h"
#include "support/TempDataDir.h"

namespace adsmanagertest {
namespace {

using QEV::AdsInterop;
using QEV::AdsManager;
using QEV::AdType;
using QEV::ADS::AdsSettings;
using QEV::ADS::AdsSettingsData;

// A back end that accepts or refuses a show, and closes, completes or fails
// the ad on screen the way the real ones report it (on the main thread, the
// facade's call before AdsInterop's).
class FakeAdsManager : public QEV::IAdsManager {
 public:
  bool ShowAd(AdType type, const std::optional<std::string>&) override {
    // Recorded before the answer, so Asked counts refused requests too.
    asked.push_back(type);
    return type == AdType::Interstitial ? accept_interstitial : accept_rewarded;
  }
  bool HideAd(AdType) override { return true; }
  bool IsAdLoaded(AdType type) override { return type == AdType::Interstitial ? accept_interstitial : accept_rewarded; }
  bool IsEnabled(AdType) override { return true; }
  void SetEnabled(AdType, bool) override {}
  void SetMutedAdSounds(bool) override {}

  int Asked(AdType type) const {
    int n = 0;
    for (AdType t : asked) n += t == type;
    return n;
  }

  // Closed after it was on screen: the interval restarts, then the close.
  void CloseInterstitial() {
    // Asked before the close is reported, because afterwards the ad no longer counts as displayed.
    if (AdsInterop::interstitial_shown()) AdsManager::ResetLastInterstitialTime();
    AdsInterop::InterstitialClosed();
  }
  void CompleteRewarded() {
    AdsManager::RewardedComplete();
    AdsInterop::RewardedCompleted();
  }
  // A close without completion, or a failure to play.
  void CloseRewarded() {
    AdsManager::RewardedClosed();
    AdsInterop::RewardedClosed();
  }

  bool accept_interstitial = true;
  bool accept_rewarded = true;
  std::vector<AdType> asked;
};

// Starts each test with fresh settings on a plain player platform and without a back end of its
// own; tests that need one call UseBackEnd or register a factory. The two counters record the
// closes that the game would hear.
class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetIsEditor(false);
    data = std::make_shared<AdsSettingsData>();
    data->debugMode = true;
    AdsSettings::SetSettings(data);
    AdsInterop::OnInterstitialClosed() += engine::Action::Keyed(this, 1, [this] { ++interstitial_closed; });
    AdsInterop::OnRewardedClosed() += engine::Action::Keyed(this, 2, [this] { ++rewarded_closed; });
  }
  // back_end is a member of the fixture, so the pointer to it must be dropped before the fixture
  // is destroyed.
  void TearDown() override { AdsInterop::SetManager(nullptr); }

  void UseBackEnd() { AdsInterop::SetManager(&back_end); }
  // Advances real time so that `seconds` have passed since start.
  static void RunUntil(float seconds) {
    while (engine::Time::unscaledTime() + 0.5f < seconds) engine::World::Step(0.5f);
  }

  testsupport::TempDataDir dir;
  std::shared_ptr<AdsSettingsData> data;
  FakeAdsManager back_end;
  engine::LogCapture log;
  int interstitial_closed = 0;
  int rewarded_closed = 0;
};

// --- Interstitial pacing ---

TEST_F(AdsManagerTest, InterstitialBeforeTheIntervalIsHeldAndStillClosesNextFrame) {
  UseBackEnd();
  // Counted from 0, the half-second steps stop at 9.5, which leaves 20.5 of the 30 seconds; the
  // "wait 2" expected below is just the beginning of that number.
  RunUntil(10.0f);
  EXPECT_FALSE(AdsManager::ShowInterstitial(false));
  EXPECT_EQ(back_end.Asked(AdType::Interstitial), 0);
  EXPECT_TRUE(log.Contains("It not time to show interstitial, wait 2"));
  EXPECT_TRUE(log.Contains(" seconds left"));
  // The close must not arrive inside the call itself, only in the frames after it.
  EXPECT_EQ(interstitial_closed, 0);
  engine::World::Step(1.0f / 60);
  engine::World::Step(1.0f / 60);
  EXPECT_EQ(interstitial_closed, 1);

  // Passing true skips the pacing: the same moment that held the last request now reaches the back
  // end.
  EXPECT_TRUE(AdsManager::ShowInterstitial(true));
  EXPECT_EQ(back_end.Asked(AdType::Interstitial), 1);
}

TEST_F(AdsManagerTest, AfterTheIntervalALoadedInterstitialShowsPausesAndRestartsTheInterval) {
  // Subscribed before the show, so that the pause manager hears of the ad and the pause checks
  // below can hold.
  QEV::PauseManager::Subscribe();
  UseBackEnd();
  // The steps stop at 30.0, exactly when nothing is left of the interval.
  RunUntil(30.5f);
  ASSERT_TRUE(AdsManager::IsInterDelayPassed());
  ASSERT_TRUE(AdsManager::IsInterstitialReady());

  EXPECT_TRUE(AdsManager::ShowInterstitial(false));
  EXPECT_EQ(back_end.Asked(AdType::Interstitial), 1);
  EXPECT_TRUE(AdsManager::IsDisplayedInterstitial());
  EXPECT_TRUE(QEV::PauseManager::IsPaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  // A second request while it is up neither asks again nor queues a close.
  EXPECT_TRUE(AdsManager::ShowInterstitial(true));
  // Two frames are enough to deliver a queued close, as the test before this one shows, so a count
  // of 0 means that none was queued.
  engine::World::Step(1.0f / 60);
  engine::World::Step(1.0f / 60);
  EXPECT_EQ(interstitial_closed, 0);
  EXPECT_EQ(back_end.Asked(AdType::Interstitial), 1);

  back_end.CloseInterstitial();
  EXPECT_EQ(interstitial_closed, 1);
  EXPECT_FALSE(AdsManager::IsDisplayedInterstitial());
  EXPECT_FALSE(QEV::PauseManager::IsPaused());
  EXPECT_TRUE(log.Contains("Reset delay for next show Interstitial"));
  // The interval counts from the close, not from the show, so nearly all 30 seconds are left.
  EXPECT_NEAR(AdsManager::GetInterDelayLeft(), 30.0f, 0.1f);
  EXPECT_FALSE(AdsManager::ShowInterstitial(false));
  EXPECT_EQ(back_end.Asked(AdType::Interstitial), 1);
}

TEST_F(AdsManagerTest, TimeLeftBelowATenthOfASecondCountsAsPassed) {
  UseBackEnd();
  engine::World::Step(1.0f);
  struct Case {
    float left;
    bool passed;
  };
  // Counted from now, so the time left is the whole interval; 0 switches pacing off.
  for (const Case c : {Case{0.05f, true}, Case{0.0999f, true}, Case{0.1f, false}, Case{20.0f, false},
                       Case{0.0f, true}}) {
    SCOPED_TRACE(c.left);
    // The clock does not move within the loop, so each reset makes the time left equal to the
    // interval set next. The limit is strict: 0.0999 passes and 0.1 does not.
    AdsManager::ResetLastInterstitialTime();
    data->interstitial_delay = c.left;
    back_end.asked.clear();
    EXPECT_FLOAT_EQ(AdsManager::GetInterDelayLeft(), c.left);
    EXPECT_EQ(AdsManager::IsInterDelayPassed(), c.passed);
    EXPECT_EQ(AdsManager::ShowInterstitial(false), c.passed);
    EXPECT_EQ(back_end.Asked(AdType::Interstitial), c.passed ? 1 : 0);
    // An ad left on screen would make the next case's request return true without asking the back
    // end.
    if (AdsManager::IsDisplayedInterstitial()) back_end.CloseInterstitial();
  }
}

TEST_F(AdsManagerTest, ZeroIntervalLeavesNothingAndDelayDoneLetsTheNextShowPass) {
  UseBackEnd();
  data->interstitial_delay = 0.0f;
  AdsManager::ResetLastInterstitialTime();
  EXPECT_EQ(AdsManager::GetInterDelayLeft(), 0.0f);

  data->interstitial_delay = 30.0f;
  // One second after the reset, 29 of the 30 seconds are left, so only SetInterDelayDone can let
  // the show pass.
  engine::World::Step(1.0f);
  EXPECT_FALSE(AdsManager::IsInterDelayPassed());
  AdsManager::SetInterDelayDone();
  EXPECT_TRUE(log.Contains("Clear delay for next show Interstitial"));
  EXPECT_TRUE(AdsManager::ShowInterstitial(false));
  EXPECT_EQ(back_end.Asked(AdType::Interstitial), 1);
}

TEST_F(AdsManagerTest, WithoutABackEndEveryShowFailsAndStillCloses) {
  // Rules out the pacing, so the failure below comes from the missing back end alone.
  AdsManager::SetInterDelayDone();
  EXPECT_FALSE(AdsManager::ShowInterstitial(false));
  EXPECT_FALSE(AdsManager::TryShowRewardedVideoAd(nullptr, nullptr));
  EXPECT_FALSE(AdsManager::IsAdReady(AdType::Interstitial));
  EXPECT_TRUE(AdsManager::GetAdStatus(AdType::Rewarded).empty());
  EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Rewarded), "");
  engine::World::Step(1.0f / 60);
  engine::World::Step(1.0f / 60);
  // A failed show still reports its close, so a caller that waits for the close to go on is not
  // left hanging.
  EXPECT_EQ(interstitial_closed, 1);
  EXPECT_EQ(rewarded_closed, 1);
}

// --- Rewarded ads ---

struct Outcome {
  int successful = 0;
  int fail = 0;
  engine::Action OnSuccess() {
    return engine::Action::Keyed(this, 1, [this] { ++successful; });
  }
  engine::Action OnFail() {
    return engine::Action::Keyed(this, 2, [this] { ++fail; });
  }
};

TEST_F(AdsManagerTest, RewardedOutcomesReachTheCallbacksOnce) {
  UseBackEnd();
  {
    SCOPED_TRACE("complete then close");
    Outcome o;
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(o.OnSuccess(), o.OnFail(), false, true));
    back_end.CompleteRewarded();
    // The close that follows a completion must not count as a failure as well.
    back_end.CloseRewarded();
    EXPECT_EQ(o.successful, 1);
    EXPECT_EQ(o.fail, 0);
    // Closing a rewarded ad that was on screen restarts the interstitial interval.
    EXPECT_NEAR(AdsManager::GetInterDelayLeft(), 30.0f, 0.1f);
  }
  {
    SCOPED_TRACE("early close");
    Outcome o;
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(o.OnSuccess(), o.OnFail(), false, true));
    back_end.CloseRewarded();
    EXPECT_EQ(o.successful, 0);
    EXPECT_EQ(o.fail, 1);
  }
  {
    SCOPED_TRACE("show refused");
    back_end.accept_rewarded = false;
    Outcome o;
    // The blocks above have already raised this counter, so only the difference is checked.
    const int closed_before = rewarded_closed;
    EXPECT_FALSE(AdsManager::TryShowRewardedVideoAd(o.OnSuccess(), o.OnFail(), false, true));
    engine::World::Step(1.0f / 60);
    engine::World::Step(1.0f / 60);
    EXPECT_EQ(rewarded_closed, closed_before + 1);
    // A later ad's outcome does not reach callbacks of the refused request.
    back_end.accept_rewarded = true;
    Outcome later;
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(later.OnSuccess(), later.OnFail()));
    back_end.CompleteRewarded();
    back_end.CloseRewarded();
    // A refused request hears neither callback, not even the failure one: its only sign is the
    // false result and the close a frame later.
    EXPECT_EQ(o.successful + o.fail, 0);
    EXPECT_EQ(later.successful, 1);
  }
}

// However the back end orders its reports, each request hears the outcome of
// the ad shown for it once, and the next ad's request hears only its own.
TEST_F(AdsManagerTest, EachRewardedOutcomeReachesTheCallbacksOfItsOwnShowOnce) {
  UseBackEnd();
  // Each row plays stray reports, makes a request, then plays the reports for its ad. The first
  // report after the show decides: "xc" is a failure although a completion follows, and "ccx" is
  // one success, not two.
  const struct {
    const char* name;
    const char* before;  // reports before the request: c complete, x close
    const char* after;   // reports for the shown ad
    int successful, fail;
  } cases[] = {
      {"complete then close", "", "cx", 1, 0},
      {"close then complete", "", "xc", 0, 1},
      {"complete twice", "", "ccx", 1, 0},
      {"close without complete", "", "x", 0, 1},
      {"a stray completion before the show", "c", "x", 0, 1},
      {"a stray close before the show", "x", "cx", 1, 0},
  };
  auto report = [this](const char* reports) {
    for (const char* r = reports; *r; ++r) {
      if (*r == 'c') back_end.CompleteRewarded();
      if (*r == 'x') back_end.CloseRewarded();
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // These reports come while no request is waiting, so they must be dropped. If the stray "c"
    // were kept, the "x" that follows the show would end as a success.
    report(c.before);
    Outcome own;
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(own.OnSuccess(), own.OnFail()));
    report(c.after);
    EXPECT_EQ(own.successful, c.successful);
    EXPECT_EQ(own.fail, c.fail);

    // Two more ads, one completed and one closed early, would reveal anything left over from this
    // row, such as the second completion of "ccx" or the late one of "xc".
    for (bool completes : {true, false}) {
      Outcome next;
      ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(next.OnSuccess(), next.OnFail()));
      report(completes ? "cx" : "x");
      EXPECT_EQ(next.successful, completes ? 1 : 0);
      EXPECT_EQ(next.fail, completes ? 0 : 1);
    }
    // Checked again, because the later ads must not call the finished request's callbacks either.
    EXPECT_EQ(own.successful, c.successful);
    EXPECT_EQ(own.fail, c.fail);
  }
}

TEST_F(AdsManagerTest, RequestsDuringADisplayedRewardedAdJoinIt) {
  UseBackEnd();
  for (bool completes : {true, false}) {
    SCOPED_TRACE(completes ? "completed" : "closed early");
    Outcome first, second, third;
    // The back end's list lasts through both passes, so the count is taken relative to this point.
    const int asked = back_end.Asked(AdType::Rewarded);
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(first.OnSuccess(), first.OnFail()));
    EXPECT_TRUE(AdsManager::TryShowRewardedVideoAd(second.OnSuccess(), second.OnFail()));
    EXPECT_TRUE(AdsManager::TryShowRewardedVideoAd(third.OnSuccess(), third.OnFail()));
    // Three requests but one show: the second and third return true because they join the ad on
    // screen, not because another one was asked for.
    EXPECT_EQ(back_end.Asked(AdType::Rewarded), asked + 1);
    if (completes) back_end.CompleteRewarded();
    back_end.CloseRewarded();
    // Each joined request gets the ad's outcome exactly once, just as the first one does.
    for (const Outcome* o : {&first, &second, &third}) {
      EXPECT_EQ(o->successful, completes ? 1 : 0);
      EXPECT_EQ(o->fail, completes ? 0 : 1);
    }
  }
}

TEST_F(AdsManagerTest, ACallbackThatStartsANewRewardedAdIsNotAnsweredByTheOldOutcome) {
  UseBackEnd();
  for (bool completes : {true, false}) {
    SCOPED_TRACE(completes ? "from the success callback" : "from the failure callback");
    Outcome next;
    bool started = false;
    // Captures by reference, so `next` and `started` are declared before it and live until the end
    // of the pass.
    auto start_next = [&] { started = AdsManager::TryShowRewardedVideoAd(next.OnSuccess(), next.OnFail()); };
    // Only the callback under test starts the next ad; the other one is left empty.
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(completes ? engine::Action(start_next) : engine::Action(),
                                                   completes ? engine::Action() : engine::Action(start_next)));
    if (completes) back_end.CompleteRewarded();
    back_end.CloseRewarded();
    ASSERT_TRUE(started);
    // By now the callback has run and its new request is waiting. The old ad's remaining reports,
    // such as the close after its completion, must not be taken for the new ad's.
    EXPECT_EQ(next.successful + next.fail, 0);
    // The new ad's own outcome reaches it.
    back_end.CompleteRewarded();
    back_end.CloseRewarded();
    EXPECT_EQ(next.successful, 1);
    EXPECT_EQ(next.fail, 0);
  }
}

TEST_F(AdsManagerTest, RewardedElseInterstitialFallsBackAndRewardsOnlyAShownInterstitial) {
  UseBackEnd();
  // With rewarded ads refused, the interstitial takes their place and its close brings the
  // success.
  back_end.accept_rewarded = false;
  Outcome o;
  EXPECT_TRUE(AdsManager::ShowRewardedElseInterAd(o.OnSuccess(), o.OnFail()));
  EXPECT_EQ(back_end.Asked(AdType::Interstitial), 1);
  back_end.CloseInterstitial();
  EXPECT_EQ(o.successful, 1);
  EXPECT_EQ(o.fail, 0);

  back_end.accept_interstitial = false;
  Outcome none;
  EXPECT_FALSE(AdsManager::ShowRewardedElseInterAd(none.OnSuccess(), none.OnFail()));
  // Unlike the refused TryShowRewardedVideoAd above, this call reports the failure, and does so
  // before it returns.
  EXPECT_EQ(none.fail, 1);
  // Lets the closes queued by the two refused shows arrive; they must add neither a second failure
  // nor a reward.
  engine::World::Step(1.0f / 60);
  engine::World::Step(1.0f / 60);
  EXPECT_EQ(none.fail, 1);
  EXPECT_EQ(none.successful, 0);
  EXPECT_EQ(o.successful, 1);
}

// --- Start-up ---

TEST_F(AdsManagerTest, ForceInitializeCreatesTheRegisteredBackEndOnceAndWaitsForConsent) {
  int created = 0;
  int started = 0;
  // The facade owns the back end; this raw pointer only lets the test compare it with the one in
  // use.
  FakeAdsManager* made = nullptr;
  AdsManager::RegisterBackEnd(AdsManager::BackEndKind::Mediation,
                              {[&](QEV::AdTypeFlags) {
                                 ++created;
                                 auto b = std::make_unique<FakeAdsManager>();
                                 made = b.get();
                                 return std::unique_ptr<QEV::IAdsManager>(std::move(b));
                               },
                               [&](QEV::IAdsManager&) { ++started; }, nullptr});
  // With this value ForceInitialize creates nothing until SetConsent answers and turns it into 1.
  data->ask_consent = 2;
  AdsManager::ForceInitialize();
  EXPECT_EQ(created, 0);

  AdsSettings::SetConsent(true);
  EXPECT_EQ(data->ask_consent, 1);
  // Consent does not create the back end within the call; it comes in the frames that follow.
  EXPECT_EQ(created, 0);
  engine::World::Step(1.0f / 60);
  engine::World::Step(1.0f / 60);
  ASSERT_EQ(created, 1);
  EXPECT_EQ(AdsInterop::manager(), made);
  // Calling again once the back end exists must not create a second one.
  AdsManager::ForceInitialize();
  EXPECT_EQ(created, 1);

  EXPECT_EQ(started, 0);
  // 70 frames of 1/60 second are about 1.17 seconds. The start hook had not run right after the
  // creation and must run once within that time.
  engine::World::RunFrames(70, 1.0f / 60);
  EXPECT_EQ(started, 1);
}

TEST_F(AdsManagerTest, OnAndroidTheBridgeListensForStatusWhileAnyoneDoes) {
  // Replaces the platform set by the fixture before the facade starts, since it decides which
  // registered back end is created.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  std::vector<bool> listening;
  AdsManager::RegisterBackEnd(AdsManager::BackEndKind::AndroidBridge,
                              {[](QEV::AdTypeFlags) -> std::unique_ptr<QEV::IAdsManager> {
                                 return std::make_unique<FakeAdsManager>();
                               },
                               nullptr, [&](QEV::IAdsManager&, bool on) { listening.push_back(on); }});
  int heard = 0;
  // Kept in a variable so that the same listener can be removed further down.
  const AdsManager::StatusListener listener = [&](const std::shared_ptr<QEV::ADS::Core::IAdStatus>&) { ++heard; };
  AdsManager::OnStatusChanged += listener;
  EXPECT_TRUE(listening.empty());  // no back end yet
  AdsManager::ForceInitialize();
  ASSERT_NE(AdsInterop::manager(), nullptr);
  // The listener was added before there was a back end, so the new one must be told at its
  // creation that somebody listens.
  EXPECT_EQ(listening, std::vector<bool>{true});

  AdsManager::ChangeAdStatus(nullptr);
  EXPECT_EQ(heard, 1);
  AdsManager::OnStatusChanged -= listener;
  // Removing the last listener turns the bridge's reports off again.
  EXPECT_EQ(listening, (std::vector<bool>{true, false}));
  AdsManager::ChangeAdStatus(nullptr);
  EXPECT_EQ(heard, 1);
}

TEST_F(AdsManagerTest, AdsCountAsEnabledUnlessOnlyRewardedOrNothingIs) {
  UseBackEnd();
  using QEV::AdTypeFlags;
  // Switching ads off leaves the rewarded ones on, and these alone do not count as ads being
  // enabled.
  AdsManager::SetAdsEnabled(false);
  EXPECT_EQ(AdsInterop::GetEnabledAdTypes(), AdTypeFlags::Rewarded);
  EXPECT_FALSE(AdsManager::IsAdsEnabled());
  AdsManager::EnableAdTypes(AdTypeFlags::Small);
  EXPECT_TRUE(AdsManager::IsAdsEnabled());
  EXPECT_TRUE(AdsManager::IsAdsEnabled(AdTypeFlags::Small | AdTypeFlags::Rewarded));
  // A query with several flags needs all of them: Small is on but Interstitial is not, so the
  // answer is false.
  EXPECT_FALSE(AdsManager::IsAdsEnabled(AdTypeFlags::Small | AdTypeFlags::Interstitial));
  AdsManager::DisableAdTypes(AdTypeFlags::Small | AdTypeFlags::Rewarded);
  EXPECT_EQ(AdsInterop::GetEnabledAdTypes(), AdTypeFlags::None);
  EXPECT_FALSE(AdsManager::IsAdsEnabled());
  AdsManager::SetAdsEnabled(true);
  EXPECT_EQ(AdsInterop::GetEnabledAdTypes(), AdTypeFlags::Everything);
}

// --- Static set-up ---

class ProbeLifecycle : public QEV::ISmallBannerAdLifecycle {
 public:
  ProbeLifecycle() {
    // Asked inside the constructor on purpose: for the plain lifecycle this happens while the
    // factory runs, and the facade must answer null instead of calling the factory again.
    seen_before = AdsManager::smallBannerLifecycle();
    AdsManager::RegisterSmallBannerLifecycle(this);
  }
  ~ProbeLifecycle() override { AdsManager::UnregisterSmallBannerLifecycle(this); }
  void Refresh(QEV::AdPosition p, QEV::AdSize) override { pos = p; }
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  void RefreshForCurrentScene() override {}
  bool IsVisible() const override { return visible; }
  QEV::AdPosition position() const override { return pos; }
  QEV::AdSize GetSize() const override { return QEV::AdSize::Standard_banner_320x50; }

  QEV::ISmallBannerAdLifecycle* seen_before = nullptr;
  QEV::AdPosition pos = QEV::AdPosition::Bottom_Centered;
  bool visible = false;
};

TEST_F(AdsManagerTest, TheStaticSetUpMakesItsPlainLifecycleWithoutReenteringItself) {
  int made = 0;
  ProbeLifecycle* plain = nullptr;
  AdsManager::SetDefaultSmallBannerFactory([&]() -> std::unique_ptr<QEV::ISmallBannerAdLifecycle> {
    ++made;
    auto p = std::make_unique<ProbeLifecycle>();
    plain = p.get();
    return p;
  });
  // The default is made at the latest by this query, and only once.
  ASSERT_EQ(AdsManager::smallBannerLifecycle(), plain);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(plain->seen_before, nullptr);

  {
    // Registers itself on construction and takes the plain one's place until the end of the block.
    ProbeLifecycle game;
    EXPECT_EQ(AdsManager::smallBannerLifecycle(), &game);
    AdsManager::ShowSmallBanner(QEV::AdPosition::Top_Left);
    EXPECT_TRUE(game.visible);
    EXPECT_EQ(AdsManager::GetAdPos(), QEV::AdPosition::Top_Left);
    EXPECT_FALSE(plain->visible);
  }
  // When the game's lifecycle goes, the facade does not return to the plain one or make another:
  // there is none, calls only log, and the position falls back to the bottom centre.
  EXPECT_EQ(AdsManager::smallBannerLifecycle(), nullptr);
  AdsManager::HideSmallBanner();
  EXPECT_TRUE(log.Contains("Small Banner Lifecycle not found"));
  EXPECT_EQ(AdsManager::GetAdPos(), QEV::AdPosition::Bottom_Centered);
  EXPECT_EQ(made, 1);
}

// --- Analytics ---

TEST_F(AdsManagerTest, AdShowsEventCarriesTheRequestOnlyWithTheRemoteSwitch) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // analytics sends on devices only
  UseBackEnd();
  std::vector<QEV::AnalyticsFields> sent;
  auto listener = engine::Delegate<void(const std::string&, const QEV::AnalyticsFields*)>::Keyed(
      this, 3, [&](const std::string& name, const QEV::AnalyticsFields* fields) {
        if (name == "QEV_AdShows" && fields) sent.push_back(*fields);
      });
  QEV::AnalyticsManager::OnLogEvent() += listener;

  // Made without the remote switch, so no event may be sent.
  AdsManager::ShowInterstitial(false);
  EXPECT_TRUE(sent.empty());

  engine::RemoteSettings::Set("analytics_ad_allowed", true);
  engine::Application::SetInternetReachability(engine::Application::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The 2.5 seconds appear in the event as the whole number 2. They are far short of the 30 second
  // interval, so the request is held and "valid" is "False".
  engine::World::Step(2.5f);
  AdsManager::ShowInterstitial(false);
  ASSERT_EQ(sent.size(), 1u);
  const QEV::AnalyticsFields expected{{"lastTime", 2}, {"valid", std::string("False")},
                                      {"ad", std::string("Interstitial")}, {"lastNet", std::string("")}};
  EXPECT_EQ(sent[0], expected);

  AdsManager::ShowRewardedVideoAd(false);  // shown now
  // The first rewarded ad is still on screen, so this request is marked "already", and its
  // lastTime is 0 because no time has passed between the two.
  AdsManager::ShowRewardedVideoAd(false);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(std::get<std::string>(*sent[1].Find("valid")), "True");
  EXPECT_EQ(std::get<std::string>(*sent[2].Find("valid")), "already");
  EXPECT_EQ(std::get<int>(*sent[2].Find("lastTime")), 0);
  // The listener writes to the local `sent`, so it must be gone before the test returns.
  QEV::AnalyticsManager::OnLogEvent() -= listener;
}

}  // namespace
}  // namespace adsmanagertest
