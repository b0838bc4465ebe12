// The Android mediation bridge over a stand-in SDK in the bridge registry:
// what it calls and in which order, and how the SDK's reports from its own
// threads turn into the ads events on the next frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeMediationSdk.h"
#include "ads/android/AdStatusHandler.h"
#include "ads/android/MediationBridge.h"
#include "ads/android/MediationBridgeSettings.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/core/InterstitialAdsOffer.h"
#include "engine/android/JavaRegistry.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "foundation/ads/AdsInterop.h"
#include "framework/scenes/SceneTestSupport.h"
#include "support/TempDataDir.h"

namespace bridgetest {
namespace {

using engine::android::Value;
using fakesdk::FakeMediationSdk;
using QEV::AdsInterop;
using QEV::AdsManager;
using QEV::AdType;
using QEV::AdTypeFlags;
using QEV::ADS::AdsSettings;
using QEV::ADS::AdsSettingsData;
using QEV::ADS::Android::MediationBridge;

// Runs the Android bridge against a fake SDK that records each call made to it, and plays the
// SDK's side by invoking the callback objects the bridge handed over. Calls to the SDK are checked
// right after the action that causes them. Reports go the other way: they arrive inside
// FromSdkThread, and the ads events they cause are expected only once a frame has run, so tests
// check the state before and after Frame(). Platform, settings and activity have to be set before
// the bridge is made.
std::shared_ptr<AdsSettingsData> AndroidSettings() {
  engine::Application::SetIsEditor(false);
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  auto data = std::make_shared<AdsSettingsData>();
  data->SetDemoSettings(engine::RuntimePlatform::Android);
  data->debugMode = true;
  data->ask_consent = 1;
  AdsSettings::SetSettings(data);
  return data;
}

class MediationBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Platform, settings and activity come before StartAds, which builds the bridge from them; the
    // first test finds this activity among the constructor's arguments.
    data = AndroidSettings();
    activity = std::make_shared<engine::android::JavaObject>("android.app.Activity");
    engine::android::JavaRegistry::SetCurrentActivity(activity);
    // With a ready ad, shows are accepted by default; a test that wants a refusal scripts it with
    // Throw.
    sdk.Set("isAdReady", true);
  }
  // The bridge as the running game makes it: the ads start-up on Android.
  MediationBridge& StartAds() {
    // The manager is looked up through AdsInterop afterwards, so the test holds the bridge that
    // the ads start-up registered, not one of its own.
    AdsManager::ForceInitialize();
    auto* bridge = dynamic_cast<MediationBridge*>(AdsInterop::manager());
    EXPECT_NE(bridge, nullptr);
    return *bridge;
  }
  static void Frame() { engine::World::RunFrames(1); }

  // Members are destroyed in reverse order, so the data directory and the log capture outlive the
  // fake SDK.
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  // The same record that was given to SetSettings. A test may still change it before StartAds:
  // banner_refresh set to 45 here reaches the SDK as 45.
  std::shared_ptr<AdsSettingsData> data;
  engine::android::ObjectRef activity;
  FakeMediationSdk sdk;
};

TEST_F(MediationBridgeTest, TheSdkGetsItsSettingsBeforeTheBridgeAndTheConsentTwoSecondsLater) {
  data->banner_refresh = 45;
  data->loadingMode = QEV::ADS::Core::LoadingManagerMode::HighestPerformance;
  StartAds();
  // The five settings calls must stand before "new". setConsent is missing on purpose, as it
  // follows on a timer.
  const std::vector<std::string> start{"setAnalyticsCollectionEnabled",
                                       "setLoadingMode",
                                       "setNativeDebug",
                                       "setTaggedForChildren",
                                       "setRefreshBannerDelay",
                                       "new",
                                       "refreshBannerView"};
  // The whole list is compared, so an extra, missing or reordered call fails the test.
  EXPECT_EQ(sdk.Members(), start);
  EXPECT_EQ(sdk.CallsOf("setLoadingMode")[0], (engine::android::Args{Value(4)}));
  EXPECT_EQ(sdk.CallsOf("setRefreshBannerDelay")[0], (engine::android::Args{Value(45)}));
  const auto made = sdk.CallsOf("new").at(0);
  // ASSERT stops the test here if the count is wrong, because the indexes up to 5 below would
  // otherwise run past the end.
  ASSERT_EQ(made.size(), 6u);
  EXPECT_EQ(made[0].As<engine::android::ObjectRef>(), activity);
  EXPECT_TRUE(made[1].IsNull());
  EXPECT_EQ(made[2], Value(static_cast<int32_t>(AdsInterop::GetEnabledAdTypes())));
  EXPECT_EQ(made[3], Value("ollop"));
  EXPECT_EQ(made[4].type(), engine::android::ValueType::String);
  EXPECT_EQ(made[5], Value(1));
  // The banner's place and size as the lifecycle has them.
  EXPECT_EQ(sdk.CallsOf("refreshBannerView")[0], (engine::android::Args{Value(3), Value(320), Value(50)}));

  // Consent: 2 s of real time later, once.
  engine::World::RunFrames(119);
  // 119 frames of 1/60 s make about 1.98 s, just short of the delay; the next frame completes the
  // 2 s.
  EXPECT_TRUE(sdk.CallsOf("setConsent").empty());
  Frame();
  ASSERT_EQ(sdk.CallsOf("setConsent").size(), 1u);
  EXPECT_EQ(sdk.CallsOf("setConsent")[0], (engine::android::Args{Value(true)}));
  engine::World::RunFrames(240);
  // 240 more frames are 4 s, in which a timer repeating every 2 s would have sent the consent
  // twice more.
  EXPECT_EQ(sdk.CallsOf("setConsent").size(), 1u);
}

TEST_F(MediationBridgeTest, SettingChangesReachTheSdkExceptFamiliesAndMute) {
  StartAds();
  // Drops the start-up calls, so the names compared below come from the setters alone. No frame
  // runs before that check, so the delayed consent cannot mix in.
  sdk.ClearCalls();
  AdsSettings::SetConsent(false);
  AdsSettings::SetNativeDebug(false);
  AdsSettings::Content::SetTaggedForChildren(false);
  AdsSettings::Content::SetDesignedForFamilies(true);
  AdsSettings::Content::SetContentRating(QEV::ADS::Core::ContentRating::PG);
  AdsSettings::SetBannerRefreshDelay(5);
  AdsSettings::loadingMode(QEV::ADS::Core::LoadingManagerMode::FastRequests);
  AdsSettings::SetMutedAdSounds(true);
  // Eight setters were called but six names are expected: the families flag and the mute stay on
  // this side of the bridge.
  EXPECT_EQ(sdk.Members(), (std::vector<std::string>{"setConsent", "setNativeDebug", "setTaggedForChildren",
                                                      "setContentRating", "setRefreshBannerDelay", "setLoadingMode"}));
  EXPECT_EQ(sdk.CallsOf("setContentRating")[0], (engine::android::Args{Value(2)}));
  // A delay of 5 arrives as 10, while the 45 of the start-up test passes unchanged: values that
  // are too short are raised before the call.
  EXPECT_EQ(sdk.CallsOf("setRefreshBannerDelay")[0], (engine::android::Args{Value(10)}));

  // The SDK's own view, its enums read by ordinal; an unknown ordinal is refused.
  auto rating = std::make_shared<engine::android::JavaObject>("ContentRating");
  // Stands in for a Java enum constant, which the bridge turns into its own enum by calling
  // ordinal(); 3 becomes T.
  rating->AddMethod("ordinal", [](engine::android::JavaObject&, const engine::android::Args&) { return Value(3); });
  sdk.Set("getContentRating", Value(rating));
  sdk.Set("getConsent", true);
  EXPECT_EQ(QEV::ADS::Android::MediationBridgeSettings::GetContentRating(), QEV::ADS::Core::ContentRating::T);
  EXPECT_TRUE(QEV::ADS::Android::MediationBridgeSettings::GetConsent());
  rating->AddMethod("ordinal", [](engine::android::JavaObject&, const engine::android::Args&) { return Value(40); });
  // An ordinal outside the enum must not be cast to it: 40 gives None and a log line that names
  // the value.
  EXPECT_EQ(QEV::ADS::Android::MediationBridgeSettings::GetContentRating(), QEV::ADS::Core::ContentRating::None);
  EXPECT_TRUE(log.Contains("unknown value 40"));
}

TEST_F(MediationBridgeTest, AnInterstitialClosedByTheUserRestartsTheIntervalThenRaisesTheCloseOnTheNextFrame) {
  StartAds();
  // With the interval already over, pacing does not hold back the show below, which passes false.
  AdsManager::SetInterDelayDone();
  int closed = 0;
  // No remaining delay is negative, so -1 shows that the handler never ran.
  float left_when_closed = -1.0f;
  AdsInterop::OnInterstitialClosed() += engine::Action([&] {
    ++closed;
    // Read inside the handler, because only there can the test see that the interval was restarted
    // before the event was raised and not after it.
    left_when_closed = AdsManager::GetInterDelayLeft();
  });
  ASSERT_TRUE(AdsManager::ShowInterstitial(false));
  ASSERT_EQ(sdk.CallsOf("show").size(), 1u);
  EXPECT_EQ(sdk.CallsOf("show")[0][0], Value(1));
  // The callback object that the bridge passed to this show; invoking its methods is how the test
  // speaks as the SDK.
  const engine::android::ObjectRef callback = sdk.shownCallback();
  ASSERT_NE(callback, nullptr);

  FakeMediationSdk::FromSdkThread([&] {
    callback->Invoke("onShown", {Value(nullptr)});
    callback->Invoke("onClicked", {});
    callback->Invoke("onClosed", {});
  });
  // All three reports are in, yet nothing has changed for the game: the state and the event both
  // wait for the frame.
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(AdsManager::IsDisplayedInterstitial());
  Frame();
  EXPECT_EQ(closed, 1);
  // The full interval is left, so the restart and the close event happened in the same frame with
  // no time counted off between them.
  EXPECT_FLOAT_EQ(left_when_closed, AdsSettings::GetInterstitialInterval());
  EXPECT_EQ(log.Count("Reset delay for next show Interstitial"), 1);
  EXPECT_FALSE(AdsManager::IsDisplayedInterstitial());
  engine::World::RunFrames(10);
  EXPECT_EQ(closed, 1);
}

// Nothing was watched: the next paced interstitial may come at once.
TEST_F(MediationBridgeTest, AnInterstitialThatFailedToShowLeavesThePacingAsItWas) {
  StartAds();
  AdsManager::SetInterDelayDone();
  int closed = 0;
  AdsInterop::OnInterstitialClosed() += engine::Action([&] { ++closed; });
  ASSERT_TRUE(AdsManager::ShowInterstitial(false));
  // Taken before the second show below, which makes the SDK hold a different callback object.
  const engine::android::ObjectRef callback = sdk.shownCallback();
  FakeMediationSdk::FromSdkThread([&] { callback->Invoke("onShowFailed", {Value("no fill")}); });
  Frame();
  EXPECT_EQ(closed, 1);
  // SetInterDelayDone left the delay at 0 and the failed show must not restart it, although the
  // close event is still raised.
  EXPECT_EQ(AdsManager::GetInterDelayLeft(), 0.0f);
  EXPECT_EQ(log.Count("Reset delay for next show Interstitial"), 0);
  // A paced show is accepted at once, which a restarted interval would have refused.
  EXPECT_TRUE(AdsManager::ShowInterstitial(false));
  EXPECT_EQ(sdk.CallsOf("show").size(), 2u);
}

// Every show has its own proxy: a late repeat of the last show's close
// cannot settle the next one, and one show closes once however often the
// SDK reports it.
TEST_F(MediationBridgeTest, EachShowHearsOnlyItsOwnReportsAndClosesOnce) {
  StartAds();
  std::vector<std::string> heard;
  AdsInterop::OnRewardedClosed() += engine::Action([&] { heard.push_back("closed"); });
  // Starts a rewarded show whose callbacks write its name into heard, and returns the callback
  // object of that show. The name is captured by value because the callbacks run after this lambda
  // has returned.
  const auto show = [&](const std::string& name) {
    EXPECT_TRUE(AdsManager::TryShowRewardedVideoAd([&heard, name] { heard.push_back(name + " success"); },
                                                   [&heard, name] { heard.push_back(name + " fail"); }));
    return sdk.shownCallback();
  };
  const engine::android::ObjectRef first = show("A");
  // The first onClosed settles the show. The second one and the late failure, sent before the same
  // frame, must add nothing to heard.
  FakeMediationSdk::FromSdkThread([&] {
    first->Invoke("onComplete", {});
    first->Invoke("onClosed", {});
    first->Invoke("onClosed", {});
    first->Invoke("onShowFailed", {Value("late")});
  });
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"A success", "closed"}));

  heard.clear();
  const engine::android::ObjectRef second = show("B");
  ASSERT_NE(second, first);
  // The old callback object reports a completion and a close while B is on screen. Neither may
  // reward or close B.
  FakeMediationSdk::FromSdkThread([&] {
    first->Invoke("onClosed", {});
    first->Invoke("onComplete", {});
  });
  engine::World::RunFrames(3);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(AdsManager::IsDisplayedRewardedVideo());
  // The doubled onComplete must give one reward only.
  FakeMediationSdk::FromSdkThread([&] {
    second->Invoke("onComplete", {});
    second->Invoke("onComplete", {});
    second->Invoke("onClosed", {});
  });
  engine::World::RunFrames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"B success", "closed"}));
  // Late and repeated reports are dropped quietly: no "ignored" line, and the late failure of A is
  // not logged as a failed show.
  EXPECT_FALSE(log.Contains("ignored"));
  EXPECT_EQ(log.Count("Rewarded show failed"), 0);
}

TEST_F(MediationBridgeTest, ARewardedAdReportsItsOutcomeOnceInOrderFromTheSdkThread) {
  StartAds();
  std::vector<std::string> heard;
  AdsInterop::OnRewardedCompleted += engine::Action([&] { heard.push_back("completed"); });
  AdsInterop::OnRewardedClosed() += engine::Action([&] { heard.push_back("closed"); });

  // One way a show can end: the SDK's reports in order, and what the game must hear in order. The
  // caller's own callback comes first and the close event last.
  struct Case {
    const char* what;
    std::vector<const char*> reports;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"watched to its end", {"onComplete", "onClosed"}, {"success", "completed", "closed"}},
      {"closed early", {"onClosed"}, {"fail", "closed"}},
      {"failed to show", {"onShowFailed"}, {"fail", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The two event handlers stay subscribed through all cases and share this list, so it is
    // emptied for each.
    heard.clear();
    ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd([&] { heard.push_back("success"); },
                                                   [&] { heard.push_back("fail"); }));
    const engine::android::ObjectRef callback = sdk.shownCallback();
    ASSERT_NE(callback, nullptr);
    FakeMediationSdk::FromSdkThread([&] {
      // A report is a plain char pointer; wrapping the literal in std::string compares the text
      // and not the addresses. Only onShowFailed carries a reason.
      for (const char* report : c.reports)
        callback->Invoke(report, report == std::string("onShowFailed") ? engine::android::Args{Value("no fill")}
                                                                         : engine::android::Args{});
    });
    EXPECT_TRUE(heard.empty());
    Frame();
    EXPECT_EQ(heard, c.heard);
    // Five further frames would expose an outcome delivered a second time.
    engine::World::RunFrames(5);
    EXPECT_EQ(heard, c.heard);
  }
  // One failure line over all three cases, so closing early counts as a lost reward but not as a
  // failed show.
  EXPECT_EQ(log.Count("Rewarded show failed: no fill"), 1);
}

TEST_F(MediationBridgeTest, StatusReportsReachTheListenersOnTheNextFrameAndOnlyWhileSomeoneListens) {
  MediationBridge& bridge = StartAds();
  std::vector<std::shared_ptr<QEV::ADS::Core::IAdStatus>> statuses;
  // Both listeners are named objects because the same ones are passed to -= later.
  const AdsManager::StatusListener first([&](const std::shared_ptr<QEV::ADS::Core::IAdStatus>& s) {
    statuses.push_back(s);
  });
  const AdsManager::StatusListener second([](const std::shared_ptr<QEV::ADS::Core::IAdStatus>&) {});
  AdsManager::OnStatusChanged += first;
  AdsManager::OnStatusChanged += second;
  // Two game listeners share one SDK registration: the first adds it and the last one to leave
  // removes it.
  EXPECT_EQ(sdk.CallsOf("addStatusChangedListener").size(), 1u);
  EXPECT_TRUE(bridge.statusListenerEnabled());
  const engine::android::ObjectRef listener = sdk.statusListener();
  ASSERT_NE(listener, nullptr);

  const auto report = [&](const std::string& text) {
    FakeMediationSdk::FromSdkThread([&] { listener->Invoke("onAdStatusChanged", {Value(text)}); });
  };
  // Of these four reports only the first becomes a status. The unknown state 42, the broken JSON
  // and the empty text are each dropped without stopping the others.
  report(R"({"type": 1, "name": "AdMob", "state": 2, "ready": 1, "error": "timeout", "version": "21.0"})");
  report(R"({"type": 1, "name": "Kidoz", "state": 42})");
  report("{not json");
  report("");
  EXPECT_TRUE(statuses.empty());
  Frame();
  ASSERT_EQ(statuses.size(), 1u);
  const auto& status = *statuses[0];
  EXPECT_EQ(status.GetAdType(), AdType::Interstitial);
  EXPECT_EQ(status.status(), QEV::ADS::Core::AdStatus::Timeout);
  EXPECT_EQ(status.GetNetwork(), "AdMob");
  // The name serves as both network and identifier, "version" is returned as the mediation info,
  // and the loading mode, absent from the report, reads as empty.
  EXPECT_EQ(status.GetIdentifier(), "AdMob");
  EXPECT_TRUE(status.IsReady());
  EXPECT_EQ(status.GetError(), "timeout");
  EXPECT_EQ(status.GetMediationInfo(), "21.0");
  EXPECT_EQ(status.GetLoadingMode(), "");
  EXPECT_TRUE(log.Contains("unknown value 42"));
  EXPECT_EQ(log.OfType(engine::LogType::Exception).size(), 1u);
  // The status leads back to the SDK, naming its slot by ad type and name: 1 and "AdMob".
  statuses[0]->ToggleIgnoreMode();
  EXPECT_EQ(sdk.CallsOf("toggleIgnoreModeFor")[0], (engine::android::Args{Value(1), Value("AdMob")}));

  // A report that arrives while the last listener leaves before the next frame is dropped.
  AdsManager::OnStatusChanged -= second;
  // One listener is still there, so the SDK registration has to stay.
  EXPECT_TRUE(sdk.CallsOf("removeStatusChangedListener").empty());
  report(R"({"type": 0, "name": "AdMob", "state": 0})");
  AdsManager::OnStatusChanged -= first;
  EXPECT_EQ(sdk.CallsOf("removeStatusChangedListener").size(), 1u);
  EXPECT_FALSE(bridge.statusListenerEnabled());
  Frame();
  // Still the one status from before: the waiting report was not delivered after its last listener
  // had gone.
  EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(MediationBridgeTest, QueriesAnswerFromTheSdkAndFailuresAnswerNoWithoutThrowing) {
  MediationBridge& bridge = StartAds();
  sdk.ClearCalls();
  // AdType::None is answered by the bridge itself with empty, false or "", and the SDK hears
  // nothing of these five queries.
  EXPECT_TRUE(bridge.GetAdMediationOrder(AdType::None).empty());
  EXPECT_TRUE(bridge.GetAdMediationStatus(AdType::None).empty());
  EXPECT_FALSE(bridge.IsAdLoaded(AdType::None));
  EXPECT_FALSE(bridge.IsEnabled(AdType::None));
  EXPECT_EQ(bridge.GetInfoLastActiveAd(AdType::None), "");
  EXPECT_TRUE(sdk.Calls().empty());

  // Four entries, two usable: the one without "name" and the bare number are skipped, and the rest
  // keep their order.
  sdk.Set("getMediationOrder", R"({"infos": [{"name": "AdMob"}, {"nom": "x"}, 3, {"name": "Kidoz"}]})");
  const auto order = AdsManager::GetAdOrder(AdType::Rewarded);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0]->identifier(), "AdMob");
  EXPECT_EQ(order[1]->network(), "Kidoz");
  EXPECT_EQ(sdk.CallsOf("getMediationOrder")[0], (engine::android::Args{Value(2)}));
  sdk.Set("getMediationStatus",
          R"({"infos": [{"type": 2, "name": "AdMob", "state": 1}, {"type": 9, "name": "x", "state": 1}]})");
  const auto statuses = AdsManager::GetAdStatus(AdType::Rewarded);
  // The entry with the unknown type 9 is left out without spoiling the valid one beside it.
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0]->status(), QEV::ADS::Core::AdStatus::Loading);
  // Empty text, a list in place of the object, a number in place of the list, and text cut short:
  // each must give an empty result.
  for (const char* broken : {"", "[]", "{\"infos\": 1}", "{\"infos\": ["}) {
    sdk.Set("getMediationStatus", broken);
    sdk.Set("getMediationOrder", broken);
    EXPECT_TRUE(AdsManager::GetAdStatus(AdType::Small).empty()) << broken;
    EXPECT_TRUE(AdsManager::GetAdOrder(AdType::Small).empty()) << broken;
  }
  sdk.Set("getLastActiveMediation", "AdMob");
  EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Interstitial), "AdMob");
  sdk.Set("getBannerPositionId", 77);
  // A position id that the enum does not know, such as 77, becomes Undefined.
  EXPECT_EQ(bridge.GetBannerPosition(), QEV::AdPosition::Undefined);
  sdk.Set("getEnabledAdTypes", 6);
  // The number is a set of bits: 6 is 2 + 4, which gives the two flags.
  EXPECT_EQ(bridge.GetActiveAdFlags(), AdTypeFlags::Interstitial | AdTypeFlags::Rewarded);

  // A refused show is no show: the closed event comes on the next frame.
  sdk.Throw("show");
  sdk.Throw("isAdReady");
  int closed = 0;
  AdsInterop::OnInterstitialClosed() += engine::Action([&] { ++closed; });
  // The Java exception becomes a plain "not loaded" and does not reach the caller.
  EXPECT_FALSE(bridge.IsAdLoaded(AdType::Interstitial));
  EXPECT_FALSE(AdsManager::ShowInterstitial(true));
  Frame();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(AdsManager::IsDisplayedInterstitial());
}

TEST_F(MediationBridgeTest, AStatusKeptAfterTheSdkObjectIsGoneTogglesNothing) {
  // Made directly and not through the ads start-up, so the test is the owner and can destroy the
  // bridge below.
  auto bridge = MediationBridge::Create(std::nullopt, AdTypeFlags::Everything);
  ASSERT_NE(bridge, nullptr);
  sdk.Set("getMediationStatus", R"({"infos": [{"type": 1, "name": "AdMob", "state": 0}]})");
  const auto statuses = bridge->GetAdMediationStatus(AdType::Interstitial);
  ASSERT_EQ(statuses.size(), 1u);
  bridge.reset();
  // The status still held by the test must not keep the SDK object alive.
  EXPECT_TRUE(sdk.bridgeObject().expired());
  sdk.ClearCalls();
  statuses[0]->ToggleIgnoreMode();
  EXPECT_TRUE(sdk.Calls().empty());
}

// --- The SDK missing, and a scene switch waiting for an interstitial ---

TEST(MediationBridgeWithoutSdkTest, TheGameGoesOnWithoutAdsAndSaysSoOnce) {
  // No FakeMediationSdk is created in this test, so the bridge finds no SDK to talk to.
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  AndroidSettings();
  AdsManager::ForceInitialize();
  EXPECT_EQ(AdsInterop::manager(), nullptr);
  // The second start-up fails the same way but must not repeat the message, hence the count of 1
  // below.
  AdsManager::ForceInitialize();
  EXPECT_EQ(log.Count("The mediation SDK is not in this build"), 1);
  int closed = 0;
  AdsInterop::OnInterstitialClosed() += engine::Action([&] { ++closed; });
  EXPECT_FALSE(AdsManager::ShowInterstitial(true));
  engine::World::RunFrames(1);
  // Even with no manager a refused show raises the close event, so code waiting for it is not left
  // hanging.
  EXPECT_EQ(closed, 1);
}

// Sets the bridge under the scene switch tests without the ads start-up. The fixture owns the
// bridge, while AdsInterop gets only a raw pointer to it.
class BridgeSceneSwitchTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    AndroidSettings();
    sdk.Set("isAdReady", true);
    bridge = MediationBridge::Create(std::nullopt, AdTypeFlags::Everything);
    ASSERT_NE(bridge, nullptr);
    AdsInterop::SetManager(bridge.get());
    AdsInterop::OnInterstitialClosed().Add(closed_);
  }
  void TearDown() override {
    // The handler captures this fixture and the event outlives it, so it has to be removed before
    // the fixture goes.
    AdsInterop::OnInterstitialClosed().Remove(closed_);
    // Cleared before the bridge is destroyed, or AdsInterop would keep a dangling pointer.
    AdsInterop::SetManager(nullptr);
    bridge.reset();
    SceneSwitchTest::TearDown();
  }

  FakeMediationSdk sdk;
  std::unique_ptr<MediationBridge> bridge;
  int closed = 0;

 private:
  // Kept as a member so that Add and Remove are given the same action.
  engine::Action closed_{[this] { ++closed; }};
};

TEST_F(BridgeSceneSwitchTest, AShowFailedFromTheSdkThreadClosesOnceOnTheNextFrameAndTheSwitchGoesOn) {
  BootToFirstScene();
  scenetest::SceneLoaderBase::SwitchToScene("Map");
  ASSERT_TRUE(Finish());
  AdsManager::SetInterDelayDone();
  // Closes counted during the boot and the first switch are not part of this test.
  closed = 0;

  scenetest::SceneLoaderBase::SwitchToScene("Stairs");
  ASSERT_TRUE(RunUntil([this] { return sdk.shownCallback() != nullptr; }));
  EXPECT_TRUE(AdsManager::IsDisplayedInterstitial());
  for (int i = 0; i < 30; ++i) Frame();
  // Half a second passes and the old scene is still active: the switch waits for the interstitial
  // to close.
  EXPECT_EQ(Active(), "Map");

  const engine::android::ObjectRef callback = sdk.shownCallback();
  FakeMediationSdk::FromSdkThread([&] { callback->Invoke("onShowFailed", {Value("no fill")}); });
  EXPECT_EQ(closed, 0);
  Frame();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log.Contains("Interstitial show failed: no fill"));
  // The failure must release the waiting switch just as a normal close would.
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace bridgetest
