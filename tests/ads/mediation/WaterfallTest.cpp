// The in-house mediation's waterfall on the simulated clock: levels, the
// parallel limit, time-outs, initialisation, offline, ignore mode, newer
// orders, and the events and closed reports of full-screen ads.
#include <gtest/gtest.h>

#include "engine/platform/RemoteSettings.h"

#include <algorithm>
#include <cmath>

#include "ScriptedProvider.h"
#include "ads/core/AdsManager.h"
#include "ads/mediation/AdAgent.h"
#include "ads/mediation/AdBaseManager.h"
#include "ads/mediation/NetworkWrapper.h"

namespace mediationtest {
namespace {

using QEV::AdsInterop;
using QEV::AdsManager;
using QEV::AdType;
using QEV::ADS::AdsSettings;
using QEV::ADS::Core::AdBaseManager;
using QEV::ADS::Core::AdStatus;
using QEV::ADS::Core::LoadingManagerMode;
using QEV::ADS::Core::MediationManager;

// Runs the mediation against scripted networks and checks which slot is asked, when, and what the
// game hears about it. A test sets the behaviour of each network through Scripts(), hands an order
// to Use(), and steps the simulated clock with Frames() or Until(). Position i in a manager's
// status list answers to entry i of the order, which is how the helpers below find a slot. Frame
// counts are exact and assume sixty frames a second. Reachability and remote settings are shared
// by the whole process, so the fixture puts them back after each test.
std::shared_ptr<AdBaseManager> Inter() { return MediationManager::GetManager(AdType::Interstitial); }

// Null when the index is out of range, when the slot has not been made yet, or when it is of
// another kind. The manager keeps ownership, so the pointer is good only as long as the slot
// lives.
ScriptedFullScreen* Slot(const std::shared_ptr<AdBaseManager>& m, size_t i) {
  return i < m->status.size() ? dynamic_cast<ScriptedFullScreen*>(m->status[i].get()) : nullptr;
}

// A slot that does not exist yet counts as 0 requests, so a wait can poll this from the first
// frame on.
int Requests(const std::shared_ptr<AdBaseManager>& m, size_t i) {
  const auto* slot = Slot(m, i);
  return slot ? slot->requests : 0;
}

// Slots not made yet are null and add nothing.
int Loading(const std::shared_ptr<AdBaseManager>& m) {
  int n = 0;
  for (const auto& slot : m->status) n += slot && slot->currStatus == AdStatus::Loading;
  return n;
}

class Waterfall : public MediationTest {
 protected:
  // Applies the order without stepping the clock, so a test can look at the state before the first
  // frame.
  void Use(const std::shared_ptr<QEV::ADS::AdsSettingsData>& order) {
    MediationManager::CreateOrUpdateProviders(order);
  }
  // Steps until `done`, at most `frames`; the frames it took.
  static int Until(const std::function<bool()>& done, int frames = 6000) {
    // The condition is tested before each step, so one that already holds returns 0 and costs no
    // frame. The default limit is 100 simulated seconds.
    for (int i = 0; i < frames; ++i) {
      if (done()) return i;
      Frames(1);
    }
    // One last look after the final step; -1 means it never held, which is why callers demand at
    // least 0.
    return done() ? frames : -1;
  }
  void SetUp() override {
    MediationTest::SetUp();
    AdsInterop::OnInterstitialClosed() += on_closed_;
  }
  void TearDown() override {
    AdsInterop::OnInterstitialClosed() -= on_closed_;
    // Removed whether or not the test set them, so a test that stops at a failed assertion leaves
    // nothing behind.
    for (const char* key : {"allow_ad_no_net", "use_ad_interstitial", "blacklist_ads"}) engine::RemoteSettings::Remove(key);
    engine::Application::SetInternetReachability(
        engine::Application::NetworkReachability::ReachableViaLocalAreaNetwork);
    MediationTest::TearDown();
  }

  // Interstitial closed events heard.
  int closed = 0;

 private:
  engine::Action on_closed_{[this] { ++closed; }};
};

TEST_F(Waterfall, HigherLevelsAreRequestedOneAtATimeAndTheTargetDropsWhenTheyFail) {
  // Both level-2 entries fail, which leaves the manager no choice but to lower its target.
  Scripts()["NetA"].load = Script::Load::Fail;
  Use(Order({{"NetA", 2}, {"NetA", 2}, {"NetA", 1}}));
  const auto m = Inter();
  EXPECT_EQ(m->target_level, 2);
  EXPECT_EQ(m->minimum_level, 0);

  int most_at_once = 0;
  const int drop = Until([&] {
    // Sampled once per frame during the wait, so two requests overlapping at a frame boundary
    // would show up as 2.
    most_at_once = std::max(most_at_once, Loading(m));
    return m->target_level == 1;
  });
  // Rules out both a time-out, which is -1, and a target that was already at 1 before any frame
  // ran.
  ASSERT_GT(drop, 0);
  EXPECT_EQ(most_at_once, 1);
  EXPECT_EQ(Requests(m, 0), 1);
  EXPECT_EQ(Requests(m, 1), 1);
  // The level-1 entry must not be touched while the target is still 2.
  EXPECT_EQ(Requests(m, 2), 0);
  EXPECT_TRUE(log.Contains("After Update: Target level has been reduced to 1"));

  // One second later the level-1 entry is asked.
  Frames(59);
  EXPECT_EQ(Requests(m, 2), 0);
  // The sixtieth frame completes the second; after 59 frames the entry was still unasked.
  Frames(1);
  EXPECT_EQ(Requests(m, 2), 1);
}

TEST_F(Waterfall, EntriesOfOneLevelLoadTwoAtATimeUnlessTheModeAsksForOne) {
  struct Case {
    LoadingManagerMode mode;
    int parallel;
  };
  for (const Case c : {Case{LoadingManagerMode::Optimal, 2}, Case{LoadingManagerMode::HighestPerformance, 1}}) {
    SCOPED_TRACE(QEV::EnumToString(c.mode));
    // Requests that never answer stay in Loading, so the count shows the limit itself and not a
    // passing moment.
    Scripts()["NetA"].load = Script::Load::Never;
    Use(Order({{"NetA", 0}, {"NetA", 0}, {"NetA", 0}}, c.mode));
    const auto m = Inter();
    ASSERT_GE(Until([&] { return Loading(m) > 0; }), 0);
    EXPECT_EQ(Loading(m), c.parallel);
    // A further second must not let another request in, since no place has become free; the third
    // entry stays unasked.
    Frames(60);
    EXPECT_EQ(Loading(m), c.parallel);
    EXPECT_EQ(Requests(m, 2), 0);
    // Without the shutdown, the next order would take over the matching slots, along with their
    // requests.
    MediationManager::Shutdown();
  }
}

TEST_F(Waterfall, AnUnansweredRequestTimesOutAtAQuarterOfTheIntervalAndIsAskedAgainOneIntervalLater) {
  struct Case {
    AdType type;
    float interval;
  };
  for (const Case c : {Case{AdType::Interstitial, 25.0f}, Case{AdType::Rewarded, 37.5f}}) {
    SCOPED_TRACE(QEV::EnumToString(c.type));
    Scripts()["NetA"].load = Script::Load::Never;
    Use(Order({{"NetA", 0}}));
    const auto m = MediationManager::GetManager(c.type);
    ASSERT_GE(Until([&] { return Requests(m, 0) == 1; }), 0);
    const auto* slot = Slot(m, 0);
    EXPECT_FLOAT_EQ(slot->request_interval, c.interval);
    // The status stamp is set ahead as a deadline: 6.25 s after the request for an interstitial,
    // 9.375 s for a rewarded video.
    EXPECT_NEAR(slot->status_time_stamp - slot->last_request_time_stamp, c.interval / 4, 1e-4);
    // The 2-second check began with the initialisation pass, one frame before
    // the request, and finds the slot at its first tick past the quarter.
    const int timeout_tick = static_cast<int>(std::ceil(c.interval / 4 / 2)) * 120 - 1;
    // For an interstitial, 6.25 / 2 rounds up to 4 ticks, so 4 * 120 - 1 = 479 frames; for a
    // rewarded video 5 ticks give 599. The step stops one frame short to prove that nothing
    // happens early.
    Frames(timeout_tick - 1);
    EXPECT_EQ(slot->currStatus, AdStatus::Loading);
    Frames(1);
    EXPECT_EQ(slot->currStatus, AdStatus::Timeout);
    EXPECT_EQ(slot->message, "Request timeout");
    // Expired one interval later, found by the next tick from then.
    const int again_tick = static_cast<int>(std::ceil(c.interval / 2)) * 120;
    // Here 25 / 2 rounds up to 13 ticks or 1560 frames, and 37.5 / 2 to 19 ticks or 2280 frames,
    // again stopping one short.
    Frames(again_tick - 1);
    EXPECT_EQ(Requests(m, 0), 1);
    Frames(1);
    // The same slot object is asked a second time, so its counter goes on from 1 and the pointer
    // taken earlier still serves.
    EXPECT_EQ(Requests(m, 0), 2);
    EXPECT_EQ(slot->currStatus, AdStatus::Loading);
    MediationManager::Shutdown();
  }
}

TEST_F(Waterfall, AnInitialisationThatNeverAnswersTimesOutAfterFiveSecondsAndTheNextEntryIsAsked) {
  Scripts()["NetA"].init = Script::Init::Never;
  Scripts()["NetB"].load = Script::Load::Never;
  Use(Order({{"NetA", 0}, {"NetB", 0}}, LoadingManagerMode::HighestPerformance));
  const auto wrapper = MediationManager::FindProvider("NetA");
  // The count starts on the frame where the wrapper begins to load, so that the 300 frames below
  // are exactly five seconds.
  ASSERT_GE(Until([&] { return wrapper->state == AdStatus::Loading; }), 0);
  Frames(299);
  EXPECT_EQ(wrapper->state, AdStatus::Loading);
  // This mode asks one entry at a time, so NetB has to wait while NetA is still being initialised.
  EXPECT_EQ(Requests(Inter(), 1), 0);
  Frames(1);
  EXPECT_EQ(wrapper->state, AdStatus::Timeout);
  EXPECT_TRUE(log.Contains("canceld by time out"));
  ASSERT_GE(Until([&] { return Requests(Inter(), 1) == 1; }, 10), 0);
  // The slot takes over the wrapper's error text, so the reason can be read from either.
  EXPECT_EQ(Inter()->status[0]->GetError(), "canceld by time out");
}

TEST_F(Waterfall, AnInitialisationThatThrowsOrFailsLeavesTheWaterfallGoing) {
  for (const auto init : {Script::Init::Throw, Script::Init::Fail}) {
    Scripts()["NetA"].init = init;
    Scripts()["NetB"].load = Script::Load::Never;
    Use(Order({{"NetA", 0}, {"NetB", 0}}, LoadingManagerMode::HighestPerformance));
    // Ten frames are far fewer than the 300 of the initialisation time-out, so the failure itself
    // must move the waterfall on.
    ASSERT_GE(Until([&] { return Requests(Inter(), 1) == 1; }, 10), 0);
    EXPECT_EQ(MediationManager::FindProvider("NetA")->state, AdStatus::InitFailed);
    MediationManager::Shutdown();
  }
}

TEST_F(Waterfall, AShowWhileOfflineFailsUnlessTheRemoteSettingsAllowIt) {
  Use(Order({{"NetA", 0}}));
  // The ad is loaded while still online, so the refusal below can only come from the lost
  // connection.
  ASSERT_GE(Until([] { return Inter()->IsReady(); }), 0);
  engine::Application::SetInternetReachability(engine::Application::NetworkReachability::NotReachable);
  EXPECT_FALSE(mediation.ShowAd(AdType::Interstitial, std::nullopt));
  EXPECT_TRUE(log.Contains("Show Failed. Network not reachable"));
  engine::RemoteSettings::Set("allow_ad_no_net", true);
  // The refused attempt has not used up the ad: the same one goes up as soon as the setting allows
  // it.
  EXPECT_TRUE(mediation.ShowAd(AdType::Interstitial, std::nullopt));
}

TEST_F(Waterfall, OfflineUpdatesRetryEverySecondAndStopWhenTheTypeIsDisabled) {
  engine::Application::SetInternetReachability(engine::Application::NetworkReachability::NotReachable);
  Scripts()["NetA"].load = Script::Load::Never;
  Use(Order({{"NetA", 0}}));
  Frames(120);
  // While offline the slot is not even made, so the entry is null and not merely idle.
  EXPECT_EQ(Inter()->status[0], nullptr);
  mediation.SetEnabled(AdType::Interstitial, false);
  engine::Application::SetInternetReachability(
      engine::Application::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Back online for two seconds, a retry still running would have made the slot by now.
  Frames(120);
  EXPECT_EQ(Inter()->status[0], nullptr);
  // Disabled, a stack update asks for nothing.
  Inter()->UpdateStack();
  EXPECT_EQ(Inter()->status[0], nullptr);

  mediation.SetEnabled(AdType::Interstitial, true);
  // Seventy frames cover one round of the one-second retry with a little to spare.
  ASSERT_GE(Until([] { return Requests(Inter(), 0) == 1; }, 70), 0);
}

TEST_F(Waterfall, ARemoteSwitchDisablesTheTypeAndDisposesItsSlots) {
  Use(Order({{"NetA", 0}}));
  ASSERT_GE(Until([] { return Inter()->IsReady(); }), 0);
  engine::RemoteSettings::Set("use_ad_interstitial", false);
  // The test applies the changed setting by this call, without stepping a frame.
  AdsInterop::RefreshAdTypesStatus();
  EXPECT_FALSE(mediation.IsEnabled(AdType::Interstitial));
  EXPECT_TRUE(log.Contains("Will disabled. Ad type disabled by RemoteSettings"));
  // The slot stays in the list after it is disposed of, but it no longer counts as ready.
  EXPECT_FALSE(Inter()->status[0]->IsAdReady());
}

TEST_F(Waterfall, SetEnabledWithoutManagersDoesNothing) {
  // No order has been applied here, so there is no manager to enable and the type stays disabled.
  mediation.SetEnabled(AdType::Interstitial, true);
  EXPECT_FALSE(mediation.IsEnabled(AdType::Interstitial));
  EXPECT_FALSE(mediation.ShowAd(AdType::Interstitial, std::nullopt));
  // These calls are refused quietly: a missing manager is not logged as a problem.
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(Waterfall, TogglingIgnoreModeSkipsASlotAndBringsItBack) {
  Use(Order({{"NetA", 0}}));
  ASSERT_GE(Until([] { return Inter()->IsReady(); }), 0);
  const auto slot = Inter()->status[0];
  slot->ToggleIgnoreMode();
  EXPECT_EQ(slot->status(), AdStatus::Skiped);
  EXPECT_EQ(slot->GetError(), "Ignored");
  EXPECT_FALSE(Inter()->IsReady());
  slot->ToggleIgnoreMode();
  EXPECT_EQ(slot->status(), AdStatus::Idle);
  // Ready again without a single frame in between, so the ad loaded before the toggle has been
  // kept.
  EXPECT_TRUE(Inter()->IsReady());
}

TEST_F(Waterfall, BlacklistedEntriesAreBlockedOneByOne) {
  engine::RemoteSettings::Set("blacklist_ads", std::string("NetA_l0"));
  // The list is read on a refresh, which has to come before the order whose entries it should
  // block.
  QEV::ADS::AdsSettings::Remote::Refresh();
  Scripts()["NetA"].load = Script::Load::Never;
  Use(Order({{"NetA", 0}, {"NetA", 0}}, LoadingManagerMode::HighestPerformance));
  // The second entry has the same network and level and is still asked, so the key blocks a single
  // entry and not the network.
  ASSERT_GE(Until([] { return Requests(Inter(), 1) == 1; }, 10), 0);
  EXPECT_EQ(Inter()->status[0]->status(), AdStatus::InitFailed);
  EXPECT_EQ(Inter()->status[0]->GetError(), "in black list Remote Setting");
  // TearDown removes the key but does not refresh, so the list in force is cleared here.
  engine::RemoteSettings::Remove("blacklist_ads");
  QEV::ADS::AdsSettings::Remote::Refresh();
}

TEST_F(Waterfall, AFailedWrapperIsMadeAgainByTheNextOrder) {
  // Static, so that the table outlives the test body for as long as the mediation may read it.
  static constexpr QEV::ADS::Mediation::ProviderEntry kWithNetD[] = {{"NetA", &ScriptedProvider::Create},
                                                                    {"NetD", &ScriptedProvider::Create}};
  Use(Order({{"NetD", 0}}));
  ASSERT_NE(MediationManager::FindProvider("NetD"), nullptr);
  // A network missing from the table still gets a wrapper, which carries the failure and its
  // message.
  EXPECT_EQ(MediationManager::FindProvider("NetD")->state, AdStatus::InitFailed);
  EXPECT_EQ(MediationManager::FindProvider("NetD")->error_message, "mediation SDK not found");

  MediationManager::SetProviderTable(kWithNetD);
  // The same order again: a wrapper that failed is replaced and not carried over, so the network
  // can now load.
  Use(Order({{"NetD", 0}}));
  ASSERT_NE(MediationManager::FindProvider("NetD")->provider, nullptr);
  ASSERT_GE(Until([] { return Inter()->IsReady(); }), 0);
}

TEST_F(Waterfall, AnInterstitialReportsItsEventsInOrderAndOnlyTheSlotOnScreenClosesIt) {
  Scripts()["NetA"].fromThread = true;
  Use(Order({{"NetA", 0}, {"NetA", 0}}));
  ASSERT_GE(Until([] { return Inter()->IsReady(0) && Inter()->IsReady(1); }), 0);
  // Drops whatever was recorded while loading, so that the list below holds this show alone.
  events.clear();

  ASSERT_TRUE(AdsInterop::ShowAd(AdType::Interstitial));
  Frames(2);
  auto* shown = Slot(Inter(), 0);
  ASSERT_TRUE(shown->visible);
  // A close of a slot that is not on screen raises nothing.
  Slot(Inter(), 1)->Close();
  Frames(3);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(AdsManager::IsDisplayedInterstitial());

  // The arguments make the slot report a click ahead of its close, as the event list below shows.
  shown->Close(false, true);
  // The close reaches the listeners on the second frame, not the first; the two checks pin that
  // delay.
  Frames(1);
  EXPECT_EQ(closed, 0);
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(AdsManager::IsDisplayedInterstitial());
  EXPECT_EQ(events, (std::vector<std::string>{"Interstitial TryShow NetA_l0", "Interstitial Shown NetA_l0",
                                              "Interstitial Click NetA_l0", "Interstitial Closed NetA_l0"}));
  EXPECT_EQ(log.Count("Reset delay for next show Interstitial"), 1);
  // More frames show that the close is not raised again later.
  Frames(3);
  EXPECT_EQ(closed, 1);
}

// Nothing was watched, so the pacing stays as it was.
TEST_F(Waterfall, AFailureOfTheAdOnScreenReleasesTheWaitingCallerOnceAndKeepsThePacing) {
  Use(Order({{"NetA", 0}}));
  ASSERT_GE(Until([] { return Inter()->IsReady(); }), 0);
  // The delay starts at zero, so a pacing that was restarted by the failure would show up as time
  // left.
  AdsManager::SetInterDelayDone();
  ASSERT_TRUE(AdsManager::ShowInterstitial(false));
  // The lambda holds its own reference to the slot, so the report has a live target whenever it
  // runs.
  Report(true, [slot = Inter()->status[0]] { slot->OnAdFailedToLoad("show failed", 0); });
  // The report is only queued at this point; the caller is released on the next frame.
  EXPECT_EQ(closed, 0);
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(AdsManager::IsDisplayedInterstitial());
  EXPECT_EQ(AdsManager::GetInterDelayLeft(), 0.0f);
  EXPECT_EQ(log.Count("Reset delay for next show Interstitial"), 0);
  Frames(5);
  EXPECT_EQ(closed, 1);
}

TEST_F(Waterfall, AShowThatThrowsPutsTheSlotInErrorAndTriesTheNext) {
  Use(Order({{"NetA", 0}, {"NetB", 0}}));
  ASSERT_GE(Until([] { return Inter()->IsReady(0) && Inter()->IsReady(1); }), 0);
  // Set only after both ads are loaded, so that it affects the show and nothing before it.
  Scripts()["NetA"].showThrows = true;
  // The call succeeds as a whole, because NetB is shown after NetA throws.
  EXPECT_TRUE(mediation.ShowAd(AdType::Interstitial, std::nullopt));
  EXPECT_EQ(Inter()->active_index, 1);
  EXPECT_EQ(Inter()->status[0]->status(), AdStatus::Error);
  // The text of the exception is appended to a fixed prefix without a space.
  EXPECT_EQ(Inter()->status[0]->GetError(), "Show failed:show broke");
}

TEST_F(Waterfall, ANamedShowWithoutALoadedAdOfThatNetworkSendsShowFailed) {
  Scripts()["NetA"].load = Script::Load::Never;
  Use(Order({{"NetA", 0}}));
  Frames(5);
  events.clear();
  EXPECT_FALSE(mediation.ShowAd(AdType::Interstitial, std::nullopt));
  // A show that names no network fails without an event; only the named one below reports
  // ShowFailed.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(mediation.ShowAd(AdType::Interstitial, std::string("NetA")));
  EXPECT_EQ(events, std::vector<std::string>{"Interstitial ShowFailed"});
}

TEST_F(Waterfall, RewardedCompletedThenClosedSucceedsOnceAndClosedEarlyFailsOnce) {
  Scripts()["NetA"].fromThread = true;
  Use(Order({{"NetA", 0}}));
  const auto m = MediationManager::GetManager(AdType::Rewarded);
  struct Case {
    bool completed;
    int successful;
    int fail;
  };
  for (const Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
    // The second round waits for the slot to load again, since the first one used up its ad.
    ASSERT_GE(Until([&] { return m->IsReady(); }), 0);
    int successful = 0;
    int fail = 0;
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd([&] { ++successful; }, [&] { ++fail; }));
    Frames(2);
    Slot(m, 0)->Close(c.completed, c.completed);
    // Close and completion are spread over frames; five are enough for both and would reveal a
    // second outcome.
    Frames(5);
    EXPECT_EQ(successful, c.successful);
    EXPECT_EQ(fail, c.fail);
    EXPECT_FALSE(AdsManager::IsDisplayedRewardedVideo());
  }
}

TEST_F(Waterfall, ANewerOrderTakesOverMatchingSlotsAndRetiresTheRest) {
  Use(Order({{"NetA", 0}, {"NetB", 0}}));
  ASSERT_GE(Until([] { return Inter()->IsReady(0) && Inter()->IsReady(1); }), 0);
  // Kept alive by the test, so that its retired state can be read after the order has replaced it.
  const auto old_manager = Inter();
  const auto kept = old_manager->status[0];
  auto dropped = old_manager->status[1];
  ASSERT_TRUE(AdsInterop::ShowAd(AdType::Interstitial));
  ASSERT_EQ(old_manager->active_index, 0);

  // NetA matches and is taken over, while NetC takes the place of NetB.
  Use(Order({{"NetA", 0}, {"NetC", 0}}));
  EXPECT_TRUE(old_manager->retired());
  // It is the same object and not a reload, so the ad on screen lives on, and its index moves to
  // the new manager.
  EXPECT_EQ(Inter()->status[0], kept);
  EXPECT_EQ(Inter()->active_index, 0);
  EXPECT_TRUE(dropped->retired());
  EXPECT_EQ(MediationManager::FindProvider("NetB"), nullptr);

  // Late reports of the dropped slot do nothing.
  dropped->OnAdLoaded();
  dropped->OnAdClosed();
  Frames(3);
  // The dropped slot's close must not end the show of the slot that was taken over.
  EXPECT_TRUE(AdsManager::IsDisplayedInterstitial());
  const std::weak_ptr<AdAgent> gone = dropped;
  dropped.reset();
  // The old manager is still held here, so this also proves that it has let go of the dropped
  // slot.
  EXPECT_TRUE(gone.expired());

  // The slot on screen closes through its new manager.
  Slot(Inter(), 0)->Close();
  Frames(2);
  EXPECT_FALSE(AdsManager::IsDisplayedInterstitial());
  // -1 stands for no slot on screen.
  EXPECT_EQ(Inter()->active_index, -1);
}

// A newer order that drops the ad on screen lets that ad end by its own
// reports: the child watches it to its end, the caller hears its outcome
// once, and the retired manager goes with it.
TEST_F(Waterfall, ANewerOrderWithoutTheAdOnScreenLetsItEndWithItsOwnOutcome) {
  Scripts()["NetA"].fromThread = true;
  int rewarded_closed = 0;
  // Kept in a variable, because the same action has to be handed over again to unhook it.
  const engine::Action count_rewarded{[&] { ++rewarded_closed; }};
  AdsInterop::OnRewardedClosed() += count_rewarded;
  for (const AdType type : {AdType::Interstitial, AdType::Rewarded}) {
    SCOPED_TRACE(QEV::EnumToString(type));
    Use(Order({{"NetA", 0}}));
    // Held weakly, so that the last check can tell whether anything else still keeps the manager.
    std::weak_ptr<AdBaseManager> old_manager = MediationManager::GetManager(type);
    ASSERT_GE(Until([&] { return old_manager.lock()->IsReady(); }), 0);
    int successful = 0, fail = 0;
    closed = rewarded_closed = 0;
    if (type == AdType::Interstitial) {
      ASSERT_TRUE(AdsInterop::ShowAd(type));
    } else {
      ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd([&] { ++successful; }, [&] { ++fail; }));
    }
    Frames(2);
    // Keeps the slot alive for the close below; the order that follows has no entry for NetA.
    const std::shared_ptr<AdAgent> on_screen = old_manager.lock()->status[0];
    Use(Order({{"NetB", 0}}));
    EXPECT_TRUE(old_manager.lock()->retired());
    Frames(5);
    // Replacing the order must not report an outcome by itself, neither success nor failure, while
    // the ad is still up.
    EXPECT_EQ(closed + rewarded_closed + successful + fail, 0);
    EXPECT_TRUE(type == AdType::Interstitial ? AdsManager::IsDisplayedInterstitial()
                                             : AdsManager::IsDisplayedRewardedVideo());

    std::static_pointer_cast<ScriptedFullScreen>(on_screen)->Close(true, true);
    Frames(3);
    // Each type moves its own counter only, so a close delivered to the wrong listener fails here.
    EXPECT_EQ(closed, type == AdType::Interstitial ? 1 : 0);
    EXPECT_EQ(rewarded_closed, type == AdType::Rewarded ? 1 : 0);
    EXPECT_EQ(successful, type == AdType::Rewarded ? 1 : 0);
    EXPECT_EQ(fail, 0);
    EXPECT_FALSE(AdsManager::IsDisplayedInterstitial());
    EXPECT_FALSE(AdsManager::IsDisplayedRewardedVideo());
    EXPECT_TRUE(on_screen->retired());
    // The manager is gone although the test still holds the slot, so a slot does not keep its
    // manager alive.
    EXPECT_TRUE(old_manager.expired());
  }
  // The action refers to a local counter, so it is unhooked before the test returns.
  AdsInterop::OnRewardedClosed() -= count_rewarded;
}

TEST_F(Waterfall, ShutdownLeavesNoAgentAlive) {
  Use(Order({{"NetA", 0}, {"NetB", 1}, {"NetC", 0}}));
  Frames(600);
  // Ten seconds must have produced some agents, or the zero below would prove nothing.
  ASSERT_GT(LiveAgents(), 0);
  MediationManager::Shutdown();
  // Two frames let work that was still queued run and drop its references.
  Frames(2);
  EXPECT_EQ(LiveAgents(), 0);
}

}  // namespace
}  // namespace mediationtest
