// The small banner's decisions per scene, its one-shot override, and how
// overlay views, fades and full-screen ads hide it.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "AdsTestSupport.h"
#include "ads/core/AdsManager.h"
#include "ads/core/BannerListener.h"
#include "ads/core/SmallBannerAdLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/fade/ServiceFade.h"
#include "foundation/views/OrderedViewsManager.h"

namespace adstest {
namespace {

using QEV::AdPosition;
using QEV::AdSize;
using QEV::AdType;
using QEV::AdsInterop;
using QEV::AdsManager;

// A lifecycle with one scene without a banner.
class TestLifecycle : public QEV::ADS::Core::SmallBannerAdLifecycle {
 protected:
  // InitScene passes this check, so when the first test sees the banner hidden there, that
  // decision comes from outside this override.
  bool IsVisibleOnScene(const std::string& scene) override { return scene != "Map"; }
};

// Keeps the last visibility it was told. Tests register it by address, so it has to be removed
// from the views manager before it goes out of scope.
class Panel : public QEV::IOrderedView {
 public:
  void OnVisibilityChanged(bool v) override { visible = v; }
  bool visible = false;
};

class BannerLifecycleTest : public ::testing::Test {
 protected:
  // The scenes get empty loaders, since the tests need just their names to be loadable. The event
  // handler goes in here so that refreshes are recorded from the start of the test body.
  void SetUp() override {
    UseAds(back_end);
    for (const char* name : {"InitScene", "Map", "Level"}) engine::SceneManager::Register(name, [] {});
    AdsInterop::OnRefreshBannerAd.Add(refreshed_);
  }
  // The event is static and outlives the fixture, while the handler holds this. Left in place, it
  // would write into a destroyed vector at the next refresh.
  void TearDown() override { AdsInterop::OnRefreshBannerAd.Remove(refreshed_); }

  // A fatal assertion returns from this helper alone, so after a failed load the calling test
  // still runs on.
  static void Enter(const std::string& scene) { ASSERT_TRUE(engine::SceneManager::LoadScene(scene)); }

  RecordingBackEnd back_end;
  engine::LogCapture log;
  std::vector<std::pair<AdPosition, AdSize>> refreshes;

 private:
  // Kept as a member because Add and Remove must be given the same delegate.
  engine::Delegate<void(AdPosition, AdSize)> refreshed_{
      [this](AdPosition p, AdSize s) { refreshes.emplace_back(p, s); }};
};

TEST_F(BannerLifecycleTest, HiddenInAListedSceneAndShownAtTheBottomElsewhere) {
  TestLifecycle banner;
  // Constructing the lifecycle is enough to make it the manager's current one; the test makes no
  // registration call.
  ASSERT_EQ(AdsManager::smallBannerLifecycle(), &banner);

  Enter("Map");
  banner.RefreshForCurrentScene();
  EXPECT_FALSE(banner.IsVisible());
  // Count with true gives the show calls and with false the hide calls. A refused scene must not
  // reach the back end as a show.
  EXPECT_EQ(back_end.Count(AdType::Small, true), 0);
  EXPECT_TRUE(log.Contains("TestLifecycle Hidden because Scene Map in black list!"));

  Enter("Level");
  banner.RefreshForCurrentScene();
  EXPECT_TRUE(banner.IsVisible());
  EXPECT_EQ(banner.GetPosition(), AdPosition::Bottom_Centered);
  EXPECT_EQ(back_end.Count(AdType::Small, true), 1);
  EXPECT_TRUE(AdsManager::GetBannerVisible());

  // The start scene never shows the banner.
  Enter("InitScene");
  banner.RefreshForCurrentScene();
  EXPECT_FALSE(banner.IsVisible());
}

TEST_F(BannerLifecycleTest, TheOneShotOverrideAppliesToTheNextSceneOnlyPositionAndSize) {
  TestLifecycle banner;
  Enter("Map");
  banner.OverrideSettings(true, AdPosition::Top_Centered, AdSize(300, 250));
  // The overriding size can be read at once, before the refresh that applies the visibility and
  // the position.
  EXPECT_EQ(banner.GetSize(), AdSize(300, 250));
  banner.RefreshForCurrentScene();
  EXPECT_TRUE(banner.IsVisible());
  EXPECT_EQ(banner.GetPosition(), AdPosition::Top_Centered);
  EXPECT_EQ(banner.GetSize(), AdSize(300, 250));
  // Position and size arrive in a single event; applying them one after the other would record
  // two.
  ASSERT_EQ(refreshes.size(), 1u);
  EXPECT_EQ(refreshes[0], std::make_pair(AdPosition::Top_Centered, AdSize(300, 250)));

  // The next scene is decided by the list again, with the default size.
  Enter("Level");
  banner.RefreshForCurrentScene();
  EXPECT_TRUE(banner.IsVisible());
  EXPECT_EQ(banner.GetPosition(), AdPosition::Bottom_Centered);
  EXPECT_EQ(banner.GetSize(), AdSize::Standard_banner_320x50);
  Enter("Map");
  banner.RefreshForCurrentScene();
  EXPECT_FALSE(banner.IsVisible());

  // Level would show the banner by the list, so the hiding below can come just from the false
  // given here.
  banner.OverrideSettings(false, AdPosition::Undefined, AdSize(0, 0));
  Enter("Level");
  banner.RefreshForCurrentScene();
  EXPECT_FALSE(banner.IsVisible());
  EXPECT_TRUE(log.Contains("Hidden because the behavior is overridden for the current one shown!"));
}

TEST_F(BannerLifecycleTest, ASizeTheGameAskedForOutlivesAnOverriddenScene) {
  TestLifecycle banner;
  Enter("Level");
  // This size is meant to last, unlike the 300x250 of the override that follows. The nullopt there
  // leaves visibility to the scene's own decision.
  AdsManager::RefreshSmallBanner(AdPosition::Undefined, AdSize(468, 60));
  banner.OverrideSettings(std::nullopt, AdPosition::Undefined, AdSize(300, 250));
  banner.RefreshForCurrentScene();
  EXPECT_EQ(banner.GetSize(), AdSize(300, 250));
  // The scene has not changed: it is the previous refresh that used up the override. The size goes
  // back to the requested 468x60, not to the default 320x50.
  banner.RefreshForCurrentScene();
  EXPECT_EQ(banner.GetSize(), AdSize(468, 60));
}

TEST_F(BannerLifecycleTest, WithTheSmallTypeDisabledARefreshDoesNothingAndKeepsTheOverride) {
  TestLifecycle banner;
  back_end.small_enabled = false;
  Enter("Map");
  banner.OverrideSettings(true, AdPosition::Top_Left, AdSize(0, 0));
  banner.RefreshForCurrentScene();
  EXPECT_TRUE(log.Contains("TestLifecycle Hidden because Internal manager are Disabled!"));
  // Not even a hide is sent while the type is disabled.
  EXPECT_TRUE(back_end.shown.empty());
  EXPECT_TRUE(back_end.hidden.empty());

  back_end.small_enabled = true;
  // Map is refused by the list, so a visible banner here proves that the override was still
  // waiting.
  banner.RefreshForCurrentScene();
  EXPECT_TRUE(banner.IsVisible());
  EXPECT_EQ(banner.GetPosition(), AdPosition::Top_Left);
}

TEST_F(BannerLifecycleTest, AnOrderedPanelHidesTheBannerWhileItIsRegistered) {
  TestLifecycle banner;
  Enter("Level");
  Panel panel;
  // ShouldVisible holds the scene's decision and IsVisible the outcome once views are counted, so
  // with the panel registered first they differ: true and false.
  QEV::OrderedViewsManager::AddView(&panel, 5);
  banner.RefreshForCurrentScene();
  EXPECT_TRUE(banner.ShouldVisible());
  EXPECT_FALSE(banner.IsVisible());
  EXPECT_EQ(back_end.Count(AdType::Small, true), 0);

  // Removing the view brings the banner back by itself, with no further refresh.
  QEV::OrderedViewsManager::RemoveView(&panel);
  EXPECT_TRUE(banner.IsVisible());
  EXPECT_EQ(back_end.Count(AdType::Small, true), 1);

  QEV::OrderedViewsManager::AddView(&panel, 5);
  EXPECT_FALSE(banner.IsVisible());
  // At least one hide is required, so repeated hide calls do not fail the test.
  EXPECT_GE(back_end.Count(AdType::Small, false), 1);
  EXPECT_TRUE(log.Contains("Hidden because found view with higher order!"));
  QEV::OrderedViewsManager::RemoveView(&panel);
}

TEST_F(BannerLifecycleTest, TheFadeHidesTheBannerAndTheClearScreenDecidesAgain) {
  TestLifecycle banner;
  EXPECT_EQ(QEV::ServiceFade::FindReceiver<QEV::ADS::Core::BaseBannerLifecycle>(), &banner);
  Enter("Level");
  banner.RefreshForCurrentScene();
  ASSERT_TRUE(banner.IsVisible());

  // Unlike an ordered view, the fade also clears the decision itself, so ShouldVisible turns false
  // along with IsVisible.
  QEV::ServiceFade::CallEventBeganToGetDark();
  EXPECT_FALSE(banner.IsVisible());
  EXPECT_FALSE(banner.ShouldVisible());
  Enter("Map");
  // The clear screen decides for the scene active at that moment: Map stays hidden, and the same
  // call in Level shows the banner.
  QEV::ServiceFade::CallEventBecameFullyVisible();
  EXPECT_FALSE(banner.IsVisible());
  Enter("Level");
  QEV::ServiceFade::CallEventBecameFullyVisible();
  EXPECT_TRUE(banner.IsVisible());
}

// The old lifecycle is on the heap so that it can be destroyed while its successor is alive.
TEST_F(BannerLifecycleTest, ANewLifecycleTakesOverAndTheOldOneNoLongerShows) {
  auto old_banner = std::make_unique<TestLifecycle>();
  Enter("Level");
  old_banner->RefreshForCurrentScene();
  ASSERT_TRUE(old_banner->IsVisible());
  // Hidden first, so that a visible old banner further down could come just from its own refresh.
  old_banner->Hide();

  TestLifecycle banner;
  EXPECT_EQ(AdsManager::smallBannerLifecycle(), &banner);
  EXPECT_EQ(QEV::ServiceFade::FindReceiver<QEV::ADS::Core::BaseBannerLifecycle>(), &banner);
  old_banner->RefreshForCurrentScene();
  EXPECT_FALSE(old_banner->IsVisible());
  // Destroying the replaced lifecycle must not clear the registration that now belongs to the new
  // one.
  old_banner.reset();
  EXPECT_EQ(AdsManager::smallBannerLifecycle(), &banner);
}

TEST_F(BannerLifecycleTest, ASmartSizeBecomesTheStandardBannerOnce) {
  UseAds(back_end, QEV::ADS::Core::AdSizeName::Adaptive);
  TestLifecycle banner;
  ASSERT_EQ(banner.GetSize(), AdSize::Adaptive_banner);
  banner.Refresh(AdPosition::Undefined, AdSize::Smart_banner);
  EXPECT_EQ(banner.GetSize(), AdSize::Standard_banner_320x50);
  // The smart size resolves to the 320x50 already set, so nothing changes and no second event is
  // raised.
  banner.Refresh(AdPosition::Undefined, AdSize::Smart_banner);
  EXPECT_EQ(refreshes.size(), 1u);
}

TEST_F(BannerLifecycleTest, TheAdaptiveSizeIsResolvedBeforeItBecomesPixels) {
  UseAds(back_end, QEV::ADS::Core::AdSizeName::Adaptive);
  // iOS: the pixel density comes from the screen, not from the Android bridge.
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  engine::Screen::SetResolution(1080, 1920);
  engine::Screen::SetDpi(320);
  TestLifecycle banner;
  // With no banner on screen the pixel size is zero.
  EXPECT_EQ(QEV::ADS::Core::BannerListener::GetBannerSizeInPX(), engine::Vector2{});
  Enter("Level");
  banner.RefreshForCurrentScene();
  ASSERT_TRUE(banner.IsVisible());
  const engine::Vector2 px = QEV::ADS::Core::BannerListener::GetBannerSizeInPX();
  // At 320 dpi one density-independent pixel is 320 / 160 = 2 pixels, so the tolerance allows the
  // width to be off by one such unit. The height is 50 * 2 = 100.
  EXPECT_NEAR(px.x, 1080.0f, 2.0f);
  EXPECT_NEAR(px.y, 100.0f, 0.5f);
}

// Every caller of the facade gets the named sizes resolved, never the
// negative (adaptive) or one-pixel (smart) area of their raw values.
TEST_F(BannerLifecycleTest, TheFacadeResolvesTheNamedSizesBeforeTheyBecomePixels) {
  UseAds(back_end, QEV::ADS::Core::AdSizeName::Adaptive);
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  engine::Screen::SetResolution(1080, 1920);
  engine::Screen::SetDpi(320);  // two pixels a density-independent pixel
  TestLifecycle banner;
  Enter("Level");
  banner.RefreshForCurrentScene();
  ASSERT_TRUE(banner.IsVisible());
  ASSERT_EQ(banner.GetSize(), AdSize::Adaptive_banner);
  engine::Vector2 px = AdsManager::GetBannerSizeInPX();
  EXPECT_NEAR(px.x, 1080.0f, 2.0f);
  EXPECT_NEAR(px.y, 100.0f, 0.5f);

  // GetSize reports the smart size as it stands, without a refresh; it is the conversion to pixels
  // that resolves it, to 320 * 2 = 640 by 50 * 2 = 100.
  banner.OverrideSettings(std::nullopt, AdPosition::Undefined, AdSize::Smart_banner);
  ASSERT_EQ(banner.GetSize(), AdSize::Smart_banner);
  px = AdsManager::GetBannerSizeInPX();
  EXPECT_NEAR(px.x, 640.0f, 0.5f);
  EXPECT_NEAR(px.y, 100.0f, 0.5f);
  EXPECT_EQ(QEV::ADS::Core::BannerListener::GetBannerSizeInPX(), px);
}

// Notes each update it is told.
class RecordingListener : public QEV::ADS::Core::BannerListener {
 public:
  void BannerUpdated(engine::Vector2 size_px, engine::Vector2 anchor) override { updates.emplace_back(size_px, anchor); }
  std::vector<std::pair<engine::Vector2, engine::Vector2>> updates;
};

TEST_F(BannerLifecycleTest, AListenerFollowsTheBannerWhileEnabled) {
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  // 160 dpi makes a density-independent pixel one pixel, so the 320x50 banner is reported as 320
  // by 50.
  engine::Screen::SetDpi(160);
  TestLifecycle banner;
  Enter("Level");
  auto* listener = engine::SceneObject::Create("Panel")->AddComponent<RecordingListener>();
  // The first step delivers one initial update, of zero size because no banner is up yet.
  engine::World::Step(1.0f / 60);
  ASSERT_EQ(listener->updates.size(), 1u);
  EXPECT_EQ(listener->updates[0].first, engine::Vector2{});

  banner.OverrideSettings(true, AdPosition::Top_Left, AdSize(0, 0));
  banner.RefreshForCurrentScene();
  ASSERT_GE(listener->updates.size(), 2u);
  EXPECT_EQ(listener->updates.back().first, (engine::Vector2{320, 50}));
  EXPECT_EQ(listener->updates.back().second, (engine::Vector2{0, 1}));

  banner.Hide();
  EXPECT_EQ(listener->updates.back().first, engine::Vector2{});
  // Counted after the hide has been reported, so that a show or refresh heard while disabled would
  // raise the number.
  const size_t told = listener->updates.size();
  listener->SetEnabled(false);
  banner.Show();
  banner.Refresh(AdPosition::Bottom_Right, AdSize(0, 0));
  EXPECT_EQ(listener->updates.size(), told);
}

// Anchors run from 0 at the left to 1 at the right and from 0 at the bottom to 1 at the top.
// Undefined shares (0, 0) with Bottom_Left.
TEST(BannerAnchorTest, EachPositionHasItsScreenCorner) {
  using QEV::ADS::Core::BannerListener;
  const std::vector<std::pair<AdPosition, engine::Vector2>> cases = {
      {AdPosition::Top_Centered, {0.5f, 1}}, {AdPosition::Top_Left, {0, 1}},
      {AdPosition::Top_Right, {1, 1}},       {AdPosition::Bottom_Centered, {0.5f, 0}},
      {AdPosition::Bottom_Left, {0, 0}},     {AdPosition::Bottom_Right, {1, 0}},
      {AdPosition::Undefined, {0, 0}}};
  for (const auto& [pos, anchor] : cases) EXPECT_EQ(BannerListener::GetAnchor(pos), anchor) << EnumToString(pos);
}

}  // namespace
}  // namespace adstest
