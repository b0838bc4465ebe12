// The game's small banner through real scene switches: hidden in the listed
// scenes, shown elsewhere, the facade's one-shot override, overlay panels.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsTestSupport.h"
#include "ads/core/AdsManager.h"
#include "foundation/views/OrderedViewsManager.h"
#include "framework/scenes/SceneTestSupport.h"
#include "game/world/SceneLoader.h"
#include "game/world/SmallBannerLifecycle.h"

namespace gametest {
namespace {

using QEV::AdPosition;
using QEV::AdsManager;
using QEV::AdSize;
using QEV::AdType;
using QEV::Scenes;
using QEV::SceneManagement::SceneLoader;

class Panel : public QEV::IOrderedView {
 public:
  void OnVisibilityChanged(bool) override {}
};

class GameBannerTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    for (const char* name : {"NecessaryThings", "Trip"}) engine::SceneManager::Register(name, [] {});
    adstest::UseAds(back_end);
    QEV::ADS::SmallBannerLifecycle::StaticAwake();
    banner = dynamic_cast<QEV::ADS::SmallBannerLifecycle*>(AdsManager::smallBannerLifecycle());
    ASSERT_NE(banner, nullptr);
    BootToFirstScene();
  }
  void TearDown() override {
    QEV::AdsInterop::SetManager(nullptr);
    SceneSwitchTest::TearDown();
  }

  static void SwitchAndFinish(Scenes scene) {
    ASSERT_NE(SceneLoader::SwitchToScene(scene), nullptr);
    ASSERT_TRUE(Finish());
    ASSERT_EQ(SceneLoader::GetCurrentScene(), scene);
  }

  adstest::RecordingBackEnd back_end;
  QEV::ADS::SmallBannerLifecycle* banner = nullptr;
};

TEST_F(GameBannerTest, HiddenInTheListedScenesAndShownInTheOthers) {
  EXPECT_FALSE(banner->IsVisible());
  SwitchAndFinish(Scenes::Map);
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_TRUE(log.Contains("SmallBannerLifecycle Hidden because Scene Map in black list!"));
  EXPECT_EQ(back_end.Count(AdType::Small, true), 0);

  SwitchAndFinish(Scenes::NecessaryThings);
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::Bottom_Centered);
  EXPECT_EQ(back_end.Count(AdType::Small, true), 1);

  // Hidden from the moment the screen darkens for the next switch.
  ASSERT_NE(SceneLoader::SwitchToScene(Scenes::Stairs), nullptr);
  ASSERT_TRUE(RunUntil([] { return !AdsManager::GetBannerVisible(); }, 10));
  ASSERT_TRUE(Finish());
  EXPECT_FALSE(banner->IsVisible());
}

TEST_F(GameBannerTest, TheFacadesOverrideAppliesToTheNextSwitchOnly) {
  SceneLoader::OverrideBannerSettings(true, AdPosition::Top_Centered, AdSize(300, 250));
  SwitchAndFinish(Scenes::Map);
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::Top_Centered);
  EXPECT_EQ(AdsManager::GetAdSize(), AdSize(300, 250));

  SwitchAndFinish(Scenes::NecessaryThings);
  EXPECT_TRUE(banner->IsVisible());
  EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::Bottom_Centered);
  EXPECT_EQ(AdsManager::GetAdSize(), AdSize::Standard_banner_320x50);

  SceneLoader::OverrideBannerSettings(false);
  SwitchAndFinish(Scenes::Trip);
  EXPECT_FALSE(banner->IsVisible());
  SwitchAndFinish(Scenes::NecessaryThings);
  EXPECT_TRUE(banner->IsVisible());
}

TEST_F(GameBannerTest, AnOrderedPanelHidesTheShownBanner) {
  SwitchAndFinish(Scenes::NecessaryThings);
  ASSERT_TRUE(banner->IsVisible());
  Panel panel;
  QEV::OrderedViewsManager::AddView(&panel, 10);
  EXPECT_FALSE(AdsManager::GetBannerVisible());
  EXPECT_GE(back_end.Count(AdType::Small, false), 1);
  QEV::OrderedViewsManager::RemoveView(&panel);
  EXPECT_TRUE(AdsManager::GetBannerVisible());
}

}  // namespace
}  // namespace gametest
