/*
 * Drives the static AdsInterop front with a fake back end and checks what it returns, which events
 * it fires and in what order. The back end, the views and the listeners write to one shared trace,
 * so a test can compare the whole sequence of a show and a close. AdsInterop's state and events
 * are static, so the fixture attaches the back end before a test and detaches it afterwards, and
 * loops over both full-screen kinds clear their listeners between rounds. Further tests cover
 * banners, the saved set of enabled types, muting and calls with no back end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/views/OrderedViewsManager.h"
#include "support/TempDataDir.h"

using engine::LogCapture;
using engine::LogType;
using engine::Prefs;
using QEV::AdPosition;
using QEV::AdsInterop;
using QEV::AdSize;
using QEV::AdType;
using QEV::AdTypeFlags;
using QEV::OrderedViewsManager;

namespace {

// Shared by the fake back end, the views and the test lambdas. Tests clear it just before the call
// they examine, so entries from the setup or the previous round do not count.
std::vector<std::string> g_trace;  // what happened, in order

// Records each show, hide, enable and mute request and answers from its public fields, which a
// test may change between calls.
struct FakeBackEnd : QEV::IAdsManager {
  bool ShowAd(AdType type, const std::optional<std::string>& network) override {
    shows.push_back({type, network});
    g_trace.push_back("back end show");
    // A set onShow decides the answer and may call back into AdsInterop or throw; accept is used
    // only when onShow is empty. The request is recorded first, so a throwing show is still
    // counted.
    return onShow ? onShow(type) : accept;
  }
  bool HideAd(AdType type) override {
    hides.push_back(type);
    return hideResult;
  }
  bool IsAdLoaded(AdType) override { return true; }
  // The map's operator[] adds a missing type as false, so a type outside the four below reads as
  // disabled.
  bool IsEnabled(AdType type) override { return enabled[type]; }
  void SetEnabled(AdType type, bool on) override {
    setEnabled.push_back({type, on});
    enabled[type] = on;
  }
  void SetMutedAdSounds(bool on) override { muted.push_back(on); }

  struct Show {
    AdType type;
    std::optional<std::string> network;
  };
  bool accept = true;
  bool hideResult = true;
  std::function<bool(AdType)> onShow;
  std::vector<Show> shows;
  std::vector<AdType> hides;
  // All four types start enabled, so switching to a smaller set produces a change for each type
  // left out.
  std::map<AdType, bool> enabled{
      {AdType::Small, true}, {AdType::Interstitial, true}, {AdType::Rewarded, true}, {AdType::Native, true}};
  std::vector<std::pair<AdType, bool>> setEnabled;
  std::vector<bool> muted;
};

struct TraceView : QEV::IOrderedView {
  void OnVisibilityChanged(bool visible) override { g_trace.push_back(visible ? "view shown" : "view hidden"); }
};

// AdsInterop gets a plain pointer to backEnd, so TearDown takes it back before the member is
// destroyed. The data directory is declared first and therefore outlives the back end.
class AdsInteropTest : public testing::Test {
 protected:
  void SetUp() override { AdsInterop::SetManager(&backEnd); }
  void TearDown() override { AdsInterop::SetManager(nullptr); }
  testsupport::TempDataDir dataDir;  // before the first use reads the saved types
  FakeBackEnd backEnd;
};

// The two full-screen kinds work alike; each case drives one of them.
struct FullScreenKind {
  const char* name;
  AdType type;
  std::function<bool()> show;
  std::function<void()> close;
  std::function<bool()> flag;
  // References to AdsInterop's own static events: adding to or clearing them here changes the real
  // event, not a copy.
  engine::Event<>& shown;
  QEV::SafeEvent<void()>& closed;
};

std::vector<FullScreenKind> Kinds() {
  return {
      {"interstitial", AdType::Interstitial, [] { return AdsInterop::ShowInterstitialAd(); },
       [] { AdsInterop::InterstitialClosed(); }, [] { return AdsInterop::interstitial_shown(); },
       AdsInterop::OnInterstitialShown, AdsInterop::OnInterstitialClosed()},
      {"rewarded", AdType::Rewarded, [] { return AdsInterop::ShowRewarded(); },
       [] { AdsInterop::RewardedClosed(); }, [] { return AdsInterop::rewarded_shown(); },
       AdsInterop::OnRewardedShown, AdsInterop::OnRewardedClosed()},
  };
}

// Also used for the visibility of the views, where "flag down" means that they are hidden.
std::string Flag(bool on) { return on ? "flag up" : "flag down"; }

}  // namespace

// The flag goes up before the back end is asked, and the views hide only after it accepts. The
// shown event comes last, so its listeners already find the views hidden. On close, listeners
// still see the flag up; the views return after them.
TEST_F(AdsInteropTest, AcceptedFullScreenAdHidesViewsAndClosesInOrder) {
  for (const FullScreenKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    TraceView view;
    OrderedViewsManager::AddView(&view);
    // Reads the flag from inside the back end's show call, which proves that it was raised before
    // the answer was known.
    backEnd.onShow = [&](AdType) {
      g_trace.push_back(Flag(kind.flag()));
      return true;
    };
    kind.shown += [&] { g_trace.push_back("shown event, views " + Flag(OrderedViewsManager::global_visible())); };
    kind.closed += [&] { g_trace.push_back("closed listener, " + Flag(kind.flag())); };
    g_trace.clear();

    EXPECT_TRUE(kind.show());
    EXPECT_TRUE(kind.flag());
    kind.close();
    EXPECT_FALSE(kind.flag());
    EXPECT_TRUE(OrderedViewsManager::global_visible());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"back end show", "flag up", "view hidden",
                                                 "shown event, views flag down", "closed listener, flag up",
                                                 "view shown"}));
    EXPECT_EQ(backEnd.shows.back().type, kind.type);
    // The listeners hold references to this round's kind, and the view is a local too, so all of
    // them must be removed before the round ends.
    kind.shown.Clear();
    kind.closed.Clear();
    OrderedViewsManager::RemoveView(&view);
  }
}

// The flag is up while the back end decides and comes down again on refusal. The trace ends after
// those two entries, so the views were never hidden and need no restoring.
TEST_F(AdsInteropTest, RefusedFullScreenAdTakesTheFlagBackAndFiresNothing) {
  for (const FullScreenKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    TraceView view;
    OrderedViewsManager::AddView(&view);
    backEnd.onShow = [&](AdType) {
      g_trace.push_back(Flag(kind.flag()));
      return false;
    };
    kind.shown += [] { g_trace.push_back("shown event"); };
    g_trace.clear();
    EXPECT_FALSE(kind.show());
    EXPECT_FALSE(kind.flag());
    EXPECT_TRUE(OrderedViewsManager::global_visible());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"back end show", "flag up"}));
    kind.shown.Clear();
    OrderedViewsManager::RemoveView(&view);
  }
}

// The exception passes through to the caller, but the flag must be lowered on the way out.
// Otherwise AdsInterop would go on reporting an ad that is not on screen.
TEST_F(AdsInteropTest, ABackEndThatThrowsInItsShowLeavesNoAdOnScreen) {
  for (const FullScreenKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    backEnd.onShow = [](AdType) -> bool { throw std::runtime_error("sdk crashed"); };
    bool shown = false;
    kind.shown += [&] { shown = true; };
    EXPECT_THROW(kind.show(), std::runtime_error);
    EXPECT_FALSE(kind.flag());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(OrderedViewsManager::global_visible());
    // With onShow empty the fake falls back to accept, which is true. This second show proves that
    // the failed one did not block later ads.
    backEnd.onShow = nullptr;
    EXPECT_TRUE(kind.show());
    EXPECT_TRUE(shown);
    kind.close();
    kind.shown.Clear();
  }
}

// Some back ends report the close (a failed load) before their show returns.
TEST_F(AdsInteropTest, ACloseReportedDuringTheShowCallIsHandledAfterIt) {
  for (const FullScreenKind& kind : Kinds()) {
    for (bool accept : {true, false}) {
      SCOPED_TRACE(std::string(kind.name) + (accept ? " accepted" : " refused"));
      TraceView view;
      OrderedViewsManager::AddView(&view);
      backEnd.onShow = [&](AdType) {
        // Reports the close from inside the show call, while AdsInterop does not yet know the
        // answer. The closed listener must not run here, so its trace entry has to come after
        // "back end returns".
        kind.close();
        g_trace.push_back("back end returns");
        return accept;
      };
      kind.shown += [] { g_trace.push_back("shown event"); };
      kind.closed += [&] { g_trace.push_back("closed listener"); };
      g_trace.clear();
      EXPECT_EQ(kind.show(), accept);
      EXPECT_FALSE(kind.flag());
      EXPECT_TRUE(OrderedViewsManager::global_visible());
      // An accepted ad goes through its whole cycle: views hidden, shown event, then the delayed
      // close, then views back. A refused one has no shown event and no view changes, yet the
      // reported close still reaches the closed listener.
      if (accept) {
        EXPECT_EQ(g_trace, (std::vector<std::string>{"back end show", "back end returns", "view hidden",
                                                     "shown event", "closed listener", "view shown"}));
      } else {
        EXPECT_EQ(g_trace, (std::vector<std::string>{"back end show", "back end returns", "closed listener"}));
      }
      kind.shown.Clear();
      kind.closed.Clear();
      OrderedViewsManager::RemoveView(&view);
    }
  }
}

// Native and None are turned down before the back end hears of them. Small and Rewarded reach it,
// and the optional network name travels along; leaving it out arrives as nullopt, not as an empty
// string.
TEST_F(AdsInteropTest, ShowAdRoutesByTypeAndRefusesOthersWithoutAskingTheBackEnd) {
  EXPECT_FALSE(AdsInterop::ShowAd(AdType::Native));
  EXPECT_FALSE(AdsInterop::ShowAd(AdType::None));
  EXPECT_TRUE(backEnd.shows.empty());

  EXPECT_TRUE(AdsInterop::ShowAd(AdType::Small, "net"));
  EXPECT_TRUE(AdsInterop::ShowAd(AdType::Rewarded));
  ASSERT_EQ(backEnd.shows.size(), 2u);
  EXPECT_EQ(backEnd.shows[0].type, AdType::Small);
  EXPECT_EQ(backEnd.shows[0].network, std::optional<std::string>("net"));
  EXPECT_EQ(backEnd.shows[1].type, AdType::Rewarded);
  EXPECT_EQ(backEnd.shows[1].network, std::nullopt);
  // Only the flag of the kind that was shown goes up, and it stays up because no close has been
  // reported.
  EXPECT_TRUE(AdsInterop::rewarded_shown());
  EXPECT_FALSE(AdsInterop::interstitial_shown());
}

// Two shows give one event, and its value is false. It belongs to the accepted show: in the
// throwing-listener test below, an accepted show reaches the same event. A refused show fires
// nothing, so listeners must not read the value as the back end's answer.
TEST_F(AdsInteropTest, BannerEventsFollowTheBackEndsAnswers) {
  std::vector<bool> showEvents;
  int hideEvents = 0;
  AdsInterop::OnShowBannerAd += [&](bool value) { showEvents.push_back(value); };
  AdsInterop::OnHideBannerAd += [&] { ++hideEvents; };

  EXPECT_TRUE(AdsInterop::ShowBannerAd());
  backEnd.accept = false;
  EXPECT_FALSE(AdsInterop::ShowBannerAd());
  EXPECT_EQ(showEvents, std::vector<bool>{false});

  EXPECT_TRUE(AdsInterop::HideAd(AdType::Small));
  EXPECT_TRUE(AdsInterop::HideAd(AdType::Interstitial));
  backEnd.hideResult = false;
  EXPECT_FALSE(AdsInterop::HideAd(AdType::Small));
  // Three hides give one event. The accepted interstitial hide and the refused banner hide reach
  // the back end, as the next check shows, but fire no banner event.
  EXPECT_EQ(hideEvents, 1);
  EXPECT_EQ(backEnd.hides, (std::vector<AdType>{AdType::Small, AdType::Interstitial, AdType::Small}));
}

// An exception in one listener is caught and logged, and the listeners after it are skipped for
// that call. It neither reaches the caller nor changes the result: the banner show still returns
// true.
TEST_F(AdsInteropTest, ThrowingListenersOfPlainEventsAreLoggedAndEndThatCall) {
  bool later = false;
  AdsInterop::OnRewardedCompleted += [] { throw std::runtime_error("reward"); };
  AdsInterop::OnRewardedCompleted += [&] { later = true; };
  AdsInterop::OnShowBannerAd += [](bool) { throw std::logic_error("banner"); };
  LogCapture log;
  AdsInterop::RewardedCompleted();
  EXPECT_TRUE(AdsInterop::ShowBannerAd());
  EXPECT_FALSE(later);
  auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 2u);
  // The logged text joins the class name, the exception's type name without its namespace, and its
  // message.
  EXPECT_EQ(exceptions[0].message, "AdsInterop runtime_error - reward");
  EXPECT_EQ(exceptions[1].message, "AdsInterop logic_error - banner");
}

TEST_F(AdsInteropTest, EnablingTypesSavesThemAndReportsEachChangedType) {
  EXPECT_EQ(AdsInterop::GetEnabledAdTypes(), AdTypeFlags::Everything);
  std::vector<std::pair<AdType, bool>> changes;
  AdsInterop::OnAdsEnabled() += [&](AdType type, bool on) { changes.push_back({type, on}); };
  // The test compares against this starting count, so saves made earlier in the process do not
  // matter.
  const int saves = Prefs::SaveCount();

  AdsInterop::EnableAdTypes(AdTypeFlags::Rewarded);
  EXPECT_EQ(AdsInterop::GetEnabledAdTypes(), AdTypeFlags::Rewarded);
  // The set is stored as its bit value: Rewarded alone is 4, and the 6 in the later preferences
  // test is Interstitial (2) plus Rewarded (4).
  EXPECT_EQ(Prefs::GetInt("typesadsavailable", -1), 4);
  // Rewarded is missing here because it was already on: listeners hear only of types that changed.
  // The back end, checked next, is told the state of all four.
  EXPECT_EQ(changes, (std::vector<std::pair<AdType, bool>>{
                         {AdType::Small, false}, {AdType::Interstitial, false}, {AdType::Native, false}}));
  EXPECT_EQ(backEnd.setEnabled, (std::vector<std::pair<AdType, bool>>{{AdType::Small, false},
                                                                      {AdType::Interstitial, false},
                                                                      {AdType::Rewarded, true},
                                                                      {AdType::Native, false}}));
  engine::World::Step(0.1f);  // the save waits for the next frame
  EXPECT_EQ(Prefs::SaveCount(), saves + 1);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("typesadsavailable", -1), 4);

  // The same set again writes nothing but still refreshes the back end.
  Prefs::DeleteKey("typesadsavailable");
  // The key was deleted above, so a repeated write would bring it back and be noticed. The frame
  // step gives a pending save its chance to run before the save count is compared.
  backEnd.setEnabled.clear();
  changes.clear();
  AdsInterop::EnableAdTypes(AdTypeFlags::Rewarded);
  engine::World::Step(0.1f);
  EXPECT_FALSE(Prefs::HasKey("typesadsavailable"));
  EXPECT_EQ(Prefs::SaveCount(), saves + 1);
  EXPECT_EQ(backEnd.setEnabled.size(), 4u);
  EXPECT_TRUE(changes.empty());
}

// Runs without the fixture, since the value must be in the preferences before AdsInterop is first
// used; a later change would come after the saved set had been read.
TEST(AdsInteropSaved, EnabledTypesAreReadFromThePreferencesAtFirstUse) {
  testsupport::TempDataDir dataDir;
  Prefs::SetInt("typesadsavailable", 6);
  EXPECT_EQ(AdsInterop::GetEnabledAdTypes(), AdTypeFlags::Interstitial | AdTypeFlags::Rewarded);
}

// No back end is attached here. Shows and hides return false, and the mute setting is still
// remembered.
TEST(AdsInteropNoBackEnd, EverythingFailsQuietlyAndTheRefreshIsAnError) {
  testsupport::TempDataDir dataDir;
  LogCapture log;
  EXPECT_FALSE(AdsInterop::ShowBannerAd());
  EXPECT_FALSE(AdsInterop::ShowInterstitialAd());
  EXPECT_FALSE(AdsInterop::ShowRewarded());
  EXPECT_FALSE(AdsInterop::HideAd(AdType::Small));
  EXPECT_FALSE(AdsInterop::interstitial_shown());
  EXPECT_FALSE(AdsInterop::rewarded_shown());
  AdsInterop::SetMutedAdSounds(true);
  EXPECT_TRUE(AdsInterop::IsMutedAdSounds());
  AdsInterop::RefreshAdTypesStatus();
  EXPECT_EQ(log.Count("Manager is null"), 1);
  // The single problem in the log comes from RefreshAdTypesStatus, so none of the earlier calls
  // logged one.
  EXPECT_EQ(log.Problems().size(), 1u);
}

// The mute value is both kept by AdsInterop and handed to the back end once. A banner refresh is
// checked only through its event, which carries position and size unchanged.
TEST_F(AdsInteropTest, MutingReachesTheBackEndAndBannerRefreshCarriesItsArguments) {
  AdsInterop::SetMutedAdSounds(true);
  EXPECT_TRUE(AdsInterop::IsMutedAdSounds());
  EXPECT_EQ(backEnd.muted, std::vector<bool>{true});

  std::vector<std::string> refreshes;
  AdsInterop::OnRefreshBannerAd += [&](AdPosition position, AdSize size) {
    refreshes.push_back(QEV::EnumToString(position) + " " + size.ToString());
  };
  AdsInterop::RefreshBannerAd(AdPosition::Bottom_Left, AdSize::Standard_banner_320x50);
  EXPECT_EQ(refreshes, std::vector<std::string>{"Bottom_Left (320 : 50)"});
}
