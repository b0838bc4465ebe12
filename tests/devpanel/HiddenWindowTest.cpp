/*
 * Checks how the panel window is built up over several frames, what its info text says, how it
 * lets go of its event listeners and how its banner controls act. Open creates the window in a
 * holder, and three more frames complete it, so tests that use its controls run those first. Tests
 * that need ads put a local TestMediation into the global AdsInterop and take it out again at
 * their end, before the object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/core/AdsManager.h"
#include "ads/core/SmallBannerAdLifecycle.h"
#include "devpanel/HiddenWindow.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Text.h"
#include "foundation/ads/AdsInterop.h"
#include "support/TempDataDir.h"
#include "DevPanelTestSupport.h"

namespace devpaneltest {
namespace {

using Window = QEV::HiddenInformation::HiddenWindow;

class HiddenWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(LoadGameScene(), nullptr); }
  // The holder owns the window, so the returned pointer is good until its canvas is destroyed or
  // another scene replaces it.
  static Window* Open() { return QEV::HiddenInformation::WindowHolder::Hold<Window>("Game"); }
  // Anchored y falls as an object sits lower, so the sign is turned round: -155 reads as 155 below
  // the top. A missing object gives -1.
  static float ContentY(const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::Find(name);
    return o ? -o->rectTransform()->anchoredPosition().y : -1;
  }
  // Sums both banner events, so a listener left on either one shows. Tests compare it with an
  // earlier reading, not with zero.
  static int Listeners() {
    return QEV::AdsInterop::OnShowBannerAd.Count() + QEV::AdsInterop::OnHideBannerAd.Count();
  }

  testsupport::TempDataDir dir_;
  engine::LogCapture log_;
};

TEST_F(HiddenWindowTest, BuildsOneStepAFrameWithTheInfoTextOnTop) {
  Window* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->infoText);
  const std::string& text = window->infoText->text();
  // No frame has run yet: the info text is there, but the buttons wait for the next step.
  EXPECT_EQ(engine::SceneObject::Find("Buttons"), nullptr);
  EXPECT_NE(text.find("\nCore: " + std::to_string(engine::SystemInfo::processorCount()) + "x"), std::string::npos);
  EXPECT_NE(text.find("\nChildren:<b>"), std::string::npos);
  EXPECT_NE(text.find("\nRate Me is <b>not defined!</b>"), std::string::npos);
  EXPECT_NE(text.find("\nRating:<b>Not popular</b>"), std::string::npos);
  // The last line has no line break after it, so six breaks mean seven lines.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;

  engine::World::RunFrames(1);
  // The buttons start below the text, 30 for each line and 5 more: seven lines give 215.
  EXPECT_EQ(ContentY("Buttons"), 5.0f + 30.0f * static_cast<float>(lines));
  EXPECT_EQ(engine::SceneObject::Find("Last Ad Info"), nullptr);
  engine::World::RunFrames(1);
  EXPECT_EQ(window->lastInterstitialInfo->text(), "Last Interstitial information not found");
  EXPECT_EQ(window->lastRewardedInfo->text(), "Last Rewarded: ");
  EXPECT_FALSE(window->built());
  engine::World::RunFrames(1);
  EXPECT_TRUE(window->built());
  // Without a back end the status view is empty and its switch is off.
  EXPECT_EQ(window->adsHeaderType->text(), "Empty Mediation");
  EXPECT_FALSE(window->enabledTypeToggle->isOn());
  EXPECT_NE(engine::SceneObject::Find("CloseButton"), nullptr);
}

TEST_F(HiddenWindowTest, APopularityPositionFromOneToSevenIsShown) {
  struct Case {
    std::optional<int> position;
    const char* shown;
  };
  // 3 lies inside the range, 8 is the first value past its end, and nullopt stands for no known
  // position.
  for (const Case& c : {Case{3, "Rating:<b>3</b>"}, Case{8, "Rating:<b>Not popular</b>"},
                        Case{std::nullopt, "Rating:<b>Not popular</b>"}}) {
    Window::popularityPosition = [&c] { return c.position; };
    EXPECT_NE(Window::InfoText().find(c.shown), std::string::npos) << c.shown;
  }
  // The hook is static and its lambda refers to a loop variable that is gone by now, so it must be
  // cleared before other tests build an info text.
  Window::popularityPosition = nullptr;
}

TEST_F(HiddenWindowTest, ClosingBeforeTheBuildingEndsStopsItAndLeavesNoListener) {
  const int before = Listeners();
  Window* window = Open();
  engine::World::RunFrames(1);
  ASSERT_FALSE(window->built());
  // The window goes after one of its three building frames. The five frames that follow are more
  // than the rest would need, so a missing "Last Ad Info" shows that the building stopped.
  engine::World::Destroy(engine::SceneObject::Find("HiddenInfo"));
  engine::World::RunFrames(5);
  EXPECT_EQ(engine::SceneObject::Find("Last Ad Info"), nullptr);
  EXPECT_EQ(Listeners(), before);
  EXPECT_TRUE(log_.OfType(engine::LogType::Error).empty());

  // Built, then gone with its scene: every listener goes with it.
  Window* second = Open();
  engine::World::RunFrames(3);
  ASSERT_TRUE(second->built());
  // A finished window adds two listeners to the sum; loading another scene below must bring it
  // back to the first reading.
  EXPECT_EQ(Listeners(), before + 2);
  engine::SceneManager::LoadScene("Game");
  engine::World::RunFrames(1);
  EXPECT_EQ(Listeners(), before);
}

TEST_F(HiddenWindowTest, ARefusedTestInterstitialLeavesThePanelUpAndSubscribesNothing) {
  TestMediation backEnd;
  QEV::AdsInterop::SetManager(&backEnd);
  Window* window = Open();
  engine::World::RunFrames(3);
  // Taken after the window is built, so a difference could come only from the call below.
  const int closedListeners = QEV::AdsInterop::OnInterstitialClosed().Count();
  // TestMediation's ShowAd accepts just the small type, so the interstitial is refused and the
  // panel has to stay visible.
  window->OnShowInterstitial();
  EXPECT_TRUE(window->baseObject->activeSelf());
  EXPECT_EQ(QEV::AdsInterop::OnInterstitialClosed().Count(), closedListeners);
  QEV::AdsInterop::SetManager(nullptr);
}

TEST_F(HiddenWindowTest, TheBannerRowsMoveTheBannerAndItsPlaceholderFollows) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // where banners show
  TestMediation backEnd;
  // Set before the banner is refreshed, because a type missing from the map counts as disabled and
  // this test needs a visible banner.
  backEnd.enabled[QEV::AdType::Small] = true;
  QEV::AdsInterop::SetManager(&backEnd);
  QEV::ADS::Core::SmallBannerAdLifecycle banner;
  banner.RefreshForCurrentScene();
  ASSERT_TRUE(banner.IsVisible());
  ASSERT_EQ(banner.GetPosition(), QEV::AdPosition::Bottom_Centered);
  Window* window = Open();
  engine::World::RunFrames(3);
  ASSERT_TRUE(window->built());
  EXPECT_FALSE(window->bannerPlace->gameObject().activeSelf());  // the banner itself is there

  // "Ad Bot|Top" off: the banner goes to the top, the panel to the lower 83 %.
  window->bannerDownToggle->SetIsOn(false);
  EXPECT_EQ(banner.GetPosition(), QEV::AdPosition::Top_Centered);
  auto* view = dynamic_cast<engine::RectTransform*>(window->mainContentTran->parent());
  // The top 17 % is kept free for the banner: 1 - 0.17 = 0.83.
  EXPECT_EQ(view->anchorMax(), (engine::Vector2{1, 0.83f}));
  window->MoveBannerLeft();
  EXPECT_EQ(banner.GetPosition(), QEV::AdPosition::Top_Left);

  // Hidden, its place shows where it would be: top left, 350 wide, 15 % high.
  window->OnToggledBanner(false);
  ASSERT_FALSE(banner.IsVisible());
  engine::RectTransform* place = window->bannerPlace->gameObject().rectTransform();
  EXPECT_TRUE(place->gameObject().activeSelf());
  window->RefreshBannerPlace();
  // Both x anchors are 0, so the width comes from the size, 350. The height comes from the
  // anchors, 1 - 0.85 = 0.15 of the parent, so the size adds 0 to it.
  EXPECT_EQ(place->anchorMin(), (engine::Vector2{0, 0.85f}));
  EXPECT_EQ(place->anchorMax(), (engine::Vector2{0, 1}));
  EXPECT_EQ(place->sizeDelta(), (engine::Vector2{350, 0}));
  QEV::AdsInterop::SetManager(nullptr);
}

}  // namespace
}  // namespace devpaneltest
