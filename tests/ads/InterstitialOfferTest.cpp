// The interstitial between two scenes: which departures ask for one, and how
// the switch waits for it or goes on without it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AdsTestSupport.h"
#include "ads/core/AdsManager.h"
#include "ads/core/InterstitialAdsOffer.h"
#include "engine/core/Time.h"
#include "framework/scenes/SceneTestSupport.h"

namespace adstest {
namespace {

using QEV::AdsInterop;
using QEV::AdsManager;
using QEV::AdType;
using QEV::SceneManagement::InterstitialAdsOffer;
using scenetest::OfferReply;
using scenetest::SceneLoaderBase;
using scenetest::TransitionHandlerPtr;

// Runs whole scene switches with the recording back end in place and counts the interstitial
// closes that reach the game.
class InterstitialOfferTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    UseAds(back_end);
    AdsInterop::OnInterstitialClosed().Add(closed_);
    // Looked up in the loader instead of built here, so the tests talk to the same offer that a
    // switch consults.
    offer = SceneLoaderBase::FindOffer<InterstitialAdsOffer>();
    ASSERT_NE(offer, nullptr);
  }
  // The handler and the manager go before the fixture's members are destroyed, as the handler
  // holds this and back_end is a member.
  void TearDown() override {
    AdsInterop::OnInterstitialClosed().Remove(closed_);
    AdsInterop::SetManager(nullptr);
    SceneSwitchTest::TearDown();
  }

  // Boots into MainMenu and goes on to Map, whose departure asks for an ad.
  void ToMap() {
    BootToFirstScene();
    SceneLoaderBase::SwitchToScene("Map");
    ASSERT_TRUE(Finish());
    ASSERT_EQ(Active(), "Map");
    // Cleared after arrival, so that the tests count just what leaving Map causes.
    closed = 0;
    obscured = 0;
    progress.clear();
    back_end.shown.clear();
  }

  RecordingBackEnd back_end;
  std::shared_ptr<InterstitialAdsOffer> offer;
  int closed = 0;

 private:
  engine::Action closed_{[this] { ++closed; }};
};

TEST_F(InterstitialOfferTest, TheListedScenesAreSkippedWithoutAskingTheAdsLibrary) {
  EXPECT_EQ(offer->priority(), -300);
  EXPECT_TRUE(offer->OfferScene().empty());
  for (const char* scene : {"None", "MainMenu", "RateMeScene", "HomeADSBox"}) {
    EXPECT_EQ(offer->TryShow(scene, "Map"), OfferReply::Skipped) << scene;
  }
  // A close may be queued for the next frame, so one frame passes before the count is checked.
  Frame();
  EXPECT_TRUE(back_end.shown.empty());
  EXPECT_EQ(closed, 0);
}

TEST_F(InterstitialOfferTest, LeavingALevelTenSecondsAfterStartGoesOnAtTheNextFrame) {
  ToMap();
  ASSERT_TRUE(RunUntil([] { return engine::Time::unscaledTime() >= 10.0f; }, 1200));
  // The wait must end close to ten seconds, while the pacing interval still refuses an ad.
  ASSERT_LT(engine::Time::unscaledTime(), 11.0f);

  const TransitionHandlerPtr handler = SceneLoaderBase::SwitchToScene("Stairs");
  ASSERT_TRUE(RunUntil([this] { return obscured == 1; }));
  EXPECT_TRUE(handler->IsHeldForAd());
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(back_end.Count(AdType::Interstitial, true), 0);
  EXPECT_TRUE(log.Contains("It not time to show interstitial, wait"));

  // The close is raised a frame later though no ad was shown, and that releases the held switch.
  Frame();
  EXPECT_EQ(closed, 1);
  // The released switch may have just begun to report progress or may already be over, so either
  // is accepted.
  EXPECT_TRUE(!progress.empty() || Active() == "Stairs");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
}

TEST_F(InterstitialOfferTest, AShownInterstitialHoldsTheSwitchUntilItCloses) {
  ToMap();
  // Ends the pacing wait, so that the departure really asks the back end.
  AdsManager::SetInterDelayDone();
  back_end.interstitial_loaded = true;

  SceneLoaderBase::SwitchToScene("Stairs");
  ASSERT_TRUE(RunUntil([this] { return obscured == 1; }));
  // A refused ad lets the switch go on after one frame; 120 frames without progress show that this
  // one waits for the close.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(back_end.Count(AdType::Interstitial, true), 1);
  EXPECT_TRUE(AdsManager::IsDisplayedInterstitial());
  EXPECT_EQ(Active(), "Map");
  EXPECT_TRUE(progress.empty());

  AdsInterop::InterstitialClosed();
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
}

TEST_F(InterstitialOfferTest, LeavingASceneThatIsNoSceneValueAsksLikeALevel) {
  AdsManager::SetInterDelayDone();
  back_end.interstitial_loaded = true;
  // Asked directly, without a switch; InitScene is the scene being left.
  EXPECT_EQ(offer->TryShow("InitScene", "MainMenu"), OfferReply::ShowWithAds);
  EXPECT_EQ(back_end.Count(AdType::Interstitial, true), 1);
}

}  // namespace
}  // namespace adstest
