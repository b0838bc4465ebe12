// The mediation's banner: the 5 seconds a shown slot keeps the screen, the
// reload on a position change, and what a slot-less manager hands on.
#include <gtest/gtest.h>

#include "ScriptedProvider.h"
#include "ads/core/AdNetwork.h"
#include "ads/mediation/DummyProvider.h"
#include "engine/core/Screen.h"
#include "ads/mediation/BannerManager.h"
#include "engine/core/Time.h"

namespace mediationtest {
namespace {

using QEV::AdPosition;
using QEV::AdsInterop;
using QEV::AdSize;
using QEV::AdType;
using QEV::ADS::Core::BannerManager;
using QEV::ADS::Core::MediationManager;

// Plays the mediation's banner manager with scripted networks in frames of 1/60 s and checks which
// slot is on screen: active_index is the slot shown, or -1 for none. Slots exist only after
// CreateOrUpdateProviders has been given an order, and Show() then lets a loaded one appear. The
// timing tests work out the frames left until the 5 seconds are over and check the frame before
// the limit and the one on it. The orientation tests swap in the built-in provider table and its
// test banner.
std::shared_ptr<BannerManager> Banner() {
  return std::static_pointer_cast<BannerManager>(MediationManager::GetManager(AdType::Small));
}

// Null when the index is past the end or the slot is not a scripted banner. The manager owns the
// agent, so the pointer is fetched anew and not kept over a new order.
ScriptedBanner* Slot(size_t i) {
  const auto m = Banner();
  return i < m->status.size() ? dynamic_cast<ScriptedBanner*>(m->status[i].get()) : nullptr;
}

class BannerTest : public MediationTest {
 protected:
  // Checks before each frame, so a condition that already holds costs none. The default limit of
  // 3000 frames is 50 s.
  static bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }
};

TEST_F(BannerTest, AShownBannerIsNotReplacedByAnEarlierSlotBeforeFiveSeconds) {
  // NetB is ready at once and takes the screen, while NetA, earlier in the order, becomes ready 2
  // s later and has to wait.
  Scripts()["NetA"].loadDelay = 2.0f;
  Scripts()["NetB"].loadDelay = 0.0f;
  MediationManager::CreateOrUpdateProviders(Order({{"NetA", 0}, {"NetB", 0}}));
  Banner()->Show();
  ASSERT_TRUE(RunUntil([] { return Banner()->active_index == 1; }));
  const float shown_at = engine::Time::time();
  ASSERT_TRUE(RunUntil([] { return Slot(0) && Slot(0)->IsAdReady(); }));
  // If this failed, no waiting time would be left and the frame count below would prove nothing.
  ASSERT_LT(engine::Time::time() - shown_at, 5.0f);
  // With 2 s gone, 3 s remain: 180 frames, so slot 1 stays for 179 and slot 0 takes over on the
  // 180th. Rounding keeps a small float error from costing a frame.
  const int rest = static_cast<int>(std::lround((shown_at + 5.0f - engine::Time::time()) * 60));
  Frames(rest - 1);
  EXPECT_EQ(Banner()->active_index, 1);
  Frames(1);
  EXPECT_EQ(Banner()->active_index, 0);
  EXPECT_EQ(Slot(1)->hides, 1);
  EXPECT_TRUE(Slot(0)->visible);
}

TEST_F(BannerTest, HideThenShowWithinFiveSecondsWaitsForTheRest) {
  MediationManager::CreateOrUpdateProviders(Order({{"NetA", 0}}));
  Banner()->Show();
  ASSERT_TRUE(RunUntil([] { return Banner()->active_index == 0; }));
  const float shown_at = engine::Time::time();
  Frames(60);
  Banner()->Hide();
  EXPECT_FALSE(Slot(0)->visible);
  Frames(60);
  Banner()->Show();
  // Show() is accepted but nothing appears yet. About 2 s have passed since the first show, and
  // hiding has not restarted the 5 s.
  EXPECT_EQ(Banner()->active_index, -1);
  const int rest = static_cast<int>(std::lround((shown_at + 5.0f - engine::Time::time()) * 60));
  Frames(rest - 1);
  EXPECT_FALSE(Slot(0)->visible);
  Frames(1);
  EXPECT_TRUE(Slot(0)->visible);
  EXPECT_EQ(Banner()->active_index, 0);
}

TEST_F(BannerTest, APositionChangeHidesTheBannerAndLoadsForTheNewPlace) {
  // The one-second load leaves a gap after the position change in which the test can see that no
  // banner is shown.
  Scripts()["NetA"].loadDelay = 1.0f;
  MediationManager::CreateOrUpdateProviders(Order({{"NetA", 0}}));
  Banner()->Show();
  ASSERT_TRUE(RunUntil([] { return Banner()->active_index == 0; }));
  ASSERT_EQ(Slot(0)->requests, 1);

  AdsInterop::RefreshBannerAd(AdPosition::Top_Centered, AdSize(0, 0));
  EXPECT_EQ(Banner()->position, AdPosition::Top_Centered);
  EXPECT_FALSE(Slot(0)->visible);
  EXPECT_EQ(Slot(0)->requests, 2);
  EXPECT_EQ(Slot(0)->loadedPosition, AdPosition::Top_Centered);
  // The ad loaded for the bottom is not shown at the top.
  Banner()->UpdateVisible();
  // Even a direct request to update must not bring back the ad loaded for the old place.
  EXPECT_EQ(Banner()->active_index, -1);
  ASSERT_TRUE(RunUntil([] { return Banner()->active_index == 0; }));
  EXPECT_TRUE(Slot(0)->visible);

  // The same position again changes nothing.
  AdsInterop::RefreshBannerAd(AdPosition::Top_Centered, AdSize(0, 0));
  EXPECT_EQ(Slot(0)->requests, 2);
}

TEST_F(BannerTest, ASlotlessManagerKeepsPositionSizeAndVisibilityForTheNextOrder) {
  auto empty = Order({{"NetA", 0}});
  // Emptied after Order has filled it: the provider is still there, but the banner has no slots.
  empty->Banner = std::vector<int>{};
  MediationManager::CreateOrUpdateProviders(empty);
  Banner()->Show();
  AdsInterop::RefreshBannerAd(AdPosition::Top_Left, AdSize(300, 250));
  EXPECT_EQ(Banner()->position, AdPosition::Top_Left);

  MediationManager::CreateOrUpdateProviders(Order({{"NetA", 0}}));
  EXPECT_EQ(Banner()->position, AdPosition::Top_Left);
  EXPECT_EQ(Banner()->size, AdSize(300, 250));
  // There is no second Show() in this test, so the banner can appear only because the wish to be
  // visible was carried over.
  EXPECT_TRUE(Banner()->visible);
  ASSERT_TRUE(RunUntil([] { return Banner()->active_index == 0; }));
  EXPECT_EQ(Slot(0)->loadedPosition, AdPosition::Top_Left);
}

}  // namespace
}  // namespace mediationtest

namespace mediationtest {
namespace {

using QEV::ADS::Mediation::AdBannerOrientationAgent;

class OrientationTest : public BannerTest {
 protected:
  void SetUp() override {
    BannerTest::SetUp();
    // Set before the order is created, so that the first banner loads in landscape.
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Frames(1);
    // Has to follow the base SetUp, which installs the scripted table and would overwrite this
    // one.
    MediationManager::SetProviderTable(QEV::ADS::Mediation::ProviderTable::BuiltIn());
    auto order = Order({{QEV::ADS::Core::AdNetwork::Dummy, 0}});
    MediationManager::CreateOrUpdateProviders(order);
    Banner()->Show();
    ASSERT_TRUE(RunUntil([] { return Banner()->active_index == 0; }));
    slot = std::dynamic_pointer_cast<AdBannerOrientationAgent>(Banner()->status[0]);
    ASSERT_NE(slot, nullptr);
  }
  std::shared_ptr<AdBannerOrientationAgent> slot;
};

TEST_F(OrientationTest, ABannerLoadedInLandscapeIsNoLongerLoadedInPortraitAndReloads) {
  EXPECT_TRUE(slot->loadedLandscape);
  EXPECT_TRUE(Banner()->IsReady(0));
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  Frames(1);
  // The ad itself is still loaded, but it was loaded for landscape and so no longer counts once
  // the screen is in portrait.
  EXPECT_FALSE(slot->IsAdCached());
  EXPECT_FALSE(Banner()->IsReady(0));
  // 1.5 s later the test banner asks to be reloaded.
  ASSERT_TRUE(RunUntil([&] { return slot->GetError() == "Orientation changed"; }, 100));
  EXPECT_FALSE(slot->loadedLandscape);
  // The reload must bring the banner back on screen without help, within 600 frames or 10 s.
  ASSERT_TRUE(RunUntil([&] { return Banner()->IsReady(0) && Banner()->active_index == 0; }, 600));
  EXPECT_FALSE(slot->loadedLandscape);
}

TEST_F(OrientationTest, TheOrientationStepOfALoadFromAnotherThreadRunsOnTheMainThread) {
  // Cleared by hand so that the step setting it again can be seen.
  slot->loadedLandscape = false;
  Report(true, [agent = slot] { agent->OnAdLoaded(); });
  // Report joins its thread, so OnAdLoaded has already returned here; the flag is still false
  // because its step waits for the next frame.
  EXPECT_FALSE(slot->loadedLandscape);
  Frames(1);
  EXPECT_TRUE(slot->loadedLandscape);
  EXPECT_TRUE(log.Contains("Ad ready for orientation Landscape"));
}

}  // namespace
}  // namespace mediationtest
