// A switch held by an offer that shows an ad, and what ends the hold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SceneTestSupport.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/NextFrameCall.h"

namespace scenetest {
namespace {

using QEV::AdsInterop;

// Part of the log text that marks the time-out; the tests count it to tell a time-out from a
// regular close.
constexpr const char* kTimedOut = "No closed event of the ad came within 60 s";

// The offer joins after the boot, so it can't hold the boot itself, and its list of questions
// starts with the test's own switch.
class AdHoldTest : public SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    BootToFirstScene();
    SceneLoaderBase::AddOffer(offer);
  }

  // Switches to "Map" and runs until the screen is dark and the offers were asked.
  TransitionHandlerPtr SwitchInTheDark() {
    TransitionHandlerPtr handler = SceneLoaderBase::SwitchToScene("Map");
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value.
    EXPECT_TRUE(RunUntil([this] { return obscured == 1; }));
    return handler;
  }

  // Nothing of the load has happened: no progress, the old scene, a dark screen.
  void ExpectHeld(const TransitionHandlerPtr& handler) {
    EXPECT_TRUE(handler->IsHeldForAd());
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_FLOAT_EQ(Alpha(), 1);
  }

  // Replies that it shows an ad; a test may change the reply or hook the show call while the offer
  // stays registered.
  std::shared_ptr<FakeOffer> offer = std::make_shared<FakeOffer>(-300, OfferReply::ShowWithAds);
};

// The parameter is the static function that raises a closed event, so the same test runs for both
// kinds of ad.
class ClosedEventTest : public AdHoldTest, public ::testing::WithParamInterface<void (*)()> {};

TEST_P(ClosedEventTest, ShowWithAdsHoldsTheSwitchUntilTheAdsClosedEvent) {
  const TransitionHandlerPtr handler = SwitchInTheDark();
  // Long enough for a load to show itself if the hold leaked.
  for (int i = 0; i < 300; ++i) Frame();
  ExpectHeld(handler);
  EXPECT_EQ(offer->asked, (std::vector<std::pair<std::string, std::string>>{{"MainMenu", "Map"}}));

  GetParam()();
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu");
  EXPECT_TRUE(SceneLoaderBase::GetSuspendedSceneName().empty());
}

INSTANTIATE_TEST_SUITE_P(InterstitialOrRewarded, ClosedEventTest,
                         ::testing::Values(&AdsInterop::InterstitialClosed, &AdsInterop::RewardedClosed));

TEST_F(AdHoldTest, AnUnrelatedCloseWhileTheScreenDarkensDoesNotStartTheLoad) {
  const TransitionHandlerPtr handler = SceneLoaderBase::SwitchToScene("Map");
  Frame();
  Frame();
  ASSERT_EQ(obscured, 0);
  // No ad of this switch is up yet, as the offer is asked in the dark. If this close were
  // remembered, the switch would pass its hold at once.
  AdsInterop::RewardedClosed();
  ASSERT_TRUE(RunUntil([this] { return obscured == 1; }));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(offer->asked.size(), 1u);
  ExpectHeld(handler);

  AdsInterop::InterstitialClosed();
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

TEST_F(AdHoldTest, AnAdThatClosesWithinItsOwnShowCallLetsTheSwitchGoOn) {
  // The close arrives before the offer has even replied that it shows an ad, so the hold must not
  // wait for a second event.
  offer->onShow = [] { AdsInterop::InterstitialClosed(); };
  SwitchInTheDark();
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

TEST_F(AdHoldTest, WithoutAClosedEventTheSwitchGoesOnAfterTheTimeOut) {
  const TransitionHandlerPtr handler = SwitchInTheDark();
  // 59 s of real time, in half-second frames.
  for (int i = 0; i < 118; ++i) Frame(0.5f);
  ExpectHeld(handler);
  EXPECT_FALSE(log.Contains(kTimedOut));

  // Four more half seconds make 61 s, just past the limit of 60 s; the count of one also shows
  // that the time-out doesn't repeat.
  for (int i = 0; i < 4; ++i) Frame(0.5f);
  EXPECT_EQ(log.Count(kTimedOut), 1);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");

  // Later switches are not blocked.
  offer->reply = OfferReply::Skipped;
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Stairs"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
}

TEST_F(AdHoldTest, TheEmptySceneShowsWhileTheAdShows) {
  ASSERT_TRUE(SceneLoaderBase::SwitchViaEmpty("Map"));
  // Waits for the question to the offer instead of for darkness, because on this route the ad runs
  // over a visible empty scene with the fade at 0.
  ASSERT_TRUE(RunUntil([this] { return !offer->asked.empty(); }));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Active(), "None");
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_TRUE(SceneLoaderBase::GetTransitionHandler()->IsHeldForAd());

  // Queued, so the close is raised from within the coming frame, and that single frame must
  // already darken the screen.
  QEV::NextFrameCall::Add(engine::Action(&AdsInterop::InterstitialClosed));
  Frame();
  EXPECT_GT(Alpha(), 0.9f);  // dark again for the load
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

}  // namespace
}  // namespace scenetest
