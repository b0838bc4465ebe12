/*
 * Checks how user requests, ads and the application going to the background share one pause, which
 * sets the time scale to 0 and is announced through OnPause. PauseFixture installs an ad back end
 * and records what OnPause sends. A table of event sequences checks the state after each step and
 * the whole record at the end. Further tests cover the routine that keeps the time scale at 0, a
 * listener that throws, and a subscription refused at startup.
 */
#include "framework/ui/PauseManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/RoutineHandler.h"
#include "support/TempDataDir.h"

using engine::Time;
using engine::World;
using QEV::AdsInterop;
using QEV::PauseManager;

namespace {

// Accepts every ad; the test reports the closes itself.
struct AcceptingBackEnd : QEV::IAdsManager {
  // Returning true makes the ad count as shown, which starts the pause. Nothing here ever reports
  // a close, so it lasts until the test calls InterstitialClosed or RewardedClosed.
  bool ShowAd(QEV::AdType, const std::optional<std::string>&) override { return true; }
  bool HideAd(QEV::AdType) override { return true; }
  bool IsAdLoaded(QEV::AdType) override { return true; }
  bool IsEnabled(QEV::AdType) override { return true; }
  void SetEnabled(QEV::AdType, bool) override {}
  void SetMutedAdSounds(bool) override {}
};

class PauseFixture {
 public:
  PauseFixture() {
    // The members are already built when this body runs, so the directory exists before the back
    // end is installed.
    AdsInterop::SetManager(&backEnd_);
    PauseManager::OnPause += engine::Delegate<void(bool)>::Keyed(this, 1, [this](bool p) { heard.push_back(p); });
  }
  // Runs before backEnd_ is destroyed, so AdsInterop is not left with a pointer to a dead object.
  ~PauseFixture() { AdsInterop::SetManager(nullptr); }
  std::vector<bool> heard;

 private:
  testsupport::TempDataDir dir_;  // the ads facade reads its saved types
  AcceptingBackEnd backEnd_;
};

// One event from one of the three sources, and the pause expected after it.
struct Step {
  // Used only in failure messages, to tell which step of a row went wrong.
  std::string what;
  std::function<void()> act;
  bool pausedAfter;
};

// pause is the request and pausedAfter the expected state. They are separate because other sources
// can hold or end the pause too.
Step User(bool pause, bool pausedAfter) {
  return {pause ? "user pauses" : "user resumes", [pause] { PauseManager::SetPause(pause); }, pausedAfter};
}
Step Toggle(bool pausedAfter) { return {"user toggles", [] { PauseManager::TogglePause(); }, pausedAfter}; }
Step Interstitial(bool pausedAfter) { return {"interstitial shows", [] { AdsInterop::ShowInterstitialAd(); }, pausedAfter}; }
Step InterstitialClosed(bool pausedAfter) {
  return {"interstitial closes", [] { AdsInterop::InterstitialClosed(); }, pausedAfter};
}
Step Rewarded(bool pausedAfter) { return {"rewarded shows", [] { AdsInterop::ShowRewarded(); }, pausedAfter}; }
Step RewardedClosed(bool pausedAfter) { return {"rewarded closes", [] { AdsInterop::RewardedClosed(); }, pausedAfter}; }
Step Background(bool pausedAfter) {
  return {"application to the background", [] { World::SendApplicationPause(true); }, pausedAfter};
}
Step Foreground(bool pausedAfter) {
  return {"application back", [] { World::SendApplicationPause(false); }, pausedAfter};
}

struct Case {
  std::string name;
  std::vector<Step> steps;
  std::vector<bool> heard;  // OnPause, in order
};

// GoogleTest finds this by its name and prints the row's name on failure instead of the raw bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PauseSources : public testing::TestWithParam<Case> {};

// State and time scale are checked after each step, but heard only at the end: a request that
// changes nothing must add no entry. In the last row five requests leave just true and false.
TEST_P(PauseSources, EachRealChangeIsHeardOnceAndTheUserComesFirst) {
  PauseFixture fixture;
  PauseManager::Subscribe();
  for (const Step& step : GetParam().steps) {
    step.act();
    EXPECT_EQ(PauseManager::IsPaused(), step.pausedAfter) << "after: " << step.what;
    EXPECT_EQ(Time::timeScale(), step.pausedAfter ? 0.0f : 1.0f) << "after: " << step.what;
  }
  EXPECT_EQ(fixture.heard, GetParam().heard);
}

// The source that starts a pause decides what can end it. After a user pause, an ad's close or a
// return to the foreground changes nothing, so that row hears a single true. If an ad paused
// first, a user pause finds the game already paused and is not remembered, so the ad's close
// resumes. A user resume works even under an ad, and the later close then has nothing to do. Row
// names become test names, so they must be unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PauseSources,
    testing::Values(
        Case{"InterstitialPausesAndItsCloseResumes", {Interstitial(true), InterstitialClosed(false)}, {true, false}},
        Case{"RewardedPausesAndItsCloseResumes", {Rewarded(true), RewardedClosed(false)}, {true, false}},
        Case{"UserPauseOutlivesAnAd",
             {User(true, true), Interstitial(true), InterstitialClosed(true), Rewarded(true), RewardedClosed(true)},
             {true}},
        Case{"UserPauseDuringAnAdPauseIsLostAndTheCloseResumes",
             {Interstitial(true), User(true, true), InterstitialClosed(false)},
             {true, false}},
        Case{"UserResumeUnderAnAdResumesAndTheCloseChangesNothing",
             {Interstitial(true), User(false, false), InterstitialClosed(false)},
             {true, false}},
        Case{"BackgroundPausesAndForegroundResumes", {Background(true), Foreground(false)}, {true, false}},
        Case{"BackgroundLeavesAUserPauseAlone", {User(true, true), Background(true), Foreground(true)}, {true}},
        Case{"BackgroundIsIgnoredWhileAnAdIsShown",
             {Rewarded(true), Background(true), Foreground(true), RewardedClosed(false)},
             {true, false}},
        Case{"OnlyTheUserEndsAUserPause",
             {Toggle(true), Foreground(true), InterstitialClosed(true), Toggle(false)},
             {true, false}},
        Case{"RepeatedRequestsAreHeardOnce",
             {User(true, true), User(true, true), User(false, false), User(false, false), Foreground(false)},
             {true, false}}),
    [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

TEST(PauseManager, TimeScaleSetWhilePausedIsForcedBackAtTheNextFixedStep) {
  PauseFixture fixture;
  PauseManager::SetPause(true);
  ASSERT_EQ(Time::timeScale(), 0.0f);
  const float fixedStep = Time::fixedDeltaTime();

  Time::SetTimeScale(1);              // other code tries to run the game
  World::Step(fixedStep / 2);         // no fixed step is due yet
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The two halves add up to one fixed step; the extra 1e-4 s keeps rounding from leaving the sum
  // just short of it.
  World::Step(fixedStep / 2 + 1e-4f);  // this one has a fixed step
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::SetTimeScale(2);
  World::Step(fixedStep * 2);  // again, every time
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(PauseManager::IsPaused());
  // Forcing the scale back is not a new pause, so listeners hear nothing more.
  EXPECT_EQ(fixture.heard, std::vector<bool>{true});

  // Resumed, the keeper ends at the first fixed step and the scale is free.
  PauseManager::SetPause(false);
  World::Step(fixedStep * 2);
  // Asserted first because the next line reads the agent's id.
  ASSERT_TRUE(QEV::RoutineHandler::agent);
  EXPECT_EQ(engine::RoutineScheduler::RunningCount(QEV::RoutineHandler::agent->id()), 0);
  // With no routine left to force it, a scale set by other code has to survive further fixed
  // steps.
  Time::SetTimeScale(0.5f);
  World::Step(fixedStep * 2);
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST(PauseManager, AThrowingListenerIsLoggedAndDroppedWhileTheOthersHear) {
  PauseFixture fixture;
  engine::LogCapture log;
  int throws = 0;
  PauseManager::OnPause += [&](bool) {
    ++throws;
    throw std::runtime_error("pause listener broke");
  };
  std::vector<bool> later;
  // Added after the throwing listener, so it shows that the calls go on past the exception.
  PauseManager::OnPause += [&](bool p) { later.push_back(p); };

  PauseManager::SetPause(true);
  PauseManager::SetPause(false);
  // Dropped during the pause, so the resume no longer calls it.
  EXPECT_EQ(throws, 1);
  EXPECT_EQ(log.Count("pause listener broke"), 1);
  EXPECT_EQ(fixture.heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(later, (std::vector<bool>{true, false}));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(PauseManagerStartup, AClosedGateStopsTheEntryBeforeItSubscribes) {
  PauseFixture fixture;
  // With the gate closed Subscribe throws before it connects to its sources, so the ad and the
  // background event below must leave the game running.
  QEV::AwakeStatic::enabled = false;
  EXPECT_THROW(PauseManager::Subscribe(), QEV::AwakeStatic::SkipAwakeStatic);
  AdsInterop::ShowInterstitialAd();
  World::SendApplicationPause(true);
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_TRUE(fixture.heard.empty());
}

}  // namespace
