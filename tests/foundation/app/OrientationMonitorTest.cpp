/*
 * Checks how OrientationMonitor tells its listeners when the screen turns between landscape and
 * portrait. Subscribing makes or enables an agent that compares the screen with the last class it
 * saw once frames are stepped, and removing the last listener disables it. A subscription counts
 * only if the rotation flags allow both classes, so the flags must be set before subscribing.
 */
#include "foundation/app/OrientationMonitor.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/World.h"

using namespace engine;
using namespace QEV;

namespace {

void AllowRotation(bool portrait, bool upsideDown, bool left, bool right) {
  Screen::SetAutorotateToPortrait(portrait);
  Screen::SetAutorotateToPortraitUpsideDown(upsideDown);
  Screen::SetAutorotateToLandscapeLeft(left);
  Screen::SetAutorotateToLandscapeRight(right);
}

TEST(OrientationMonitor, SubscriptionsNeedRotationBetweenLandscapeAndPortrait) {
  struct Case {
    bool portrait, upsideDown, left, right, accepted;
  };
  // Refused cases first: a stopped agent would miss their turns.
  const Case cases[] = {
      {false, false, true, true, false}, {true, true, false, false, false}, {false, false, false, false, false},
      {true, false, false, true, true},  {false, true, true, false, true},  {true, true, true, true, true},
  };
  // Starts from a landscape screen and flips in each pass, so the turns run portrait, landscape,
  // portrait and so on through the six cases.
  bool landscapeNow = true;
  for (const Case& c : cases) {
    AllowRotation(c.portrait, c.upsideDown, c.left, c.right);
    int calls = 0;
    // Kept in a named Action so the same listener can be removed at the end of the pass.
    Action listener = [&calls] { ++calls; };
    OrientationMonitor::OnOrientationChanged += listener;
    // Turn the screen to the other class, whatever rotation may do.
    landscapeNow = !landscapeNow;
    Screen::SetOrientation(landscapeNow ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
    World::Step(0.1f);
    EXPECT_EQ(calls, c.accepted ? 1 : 0) << c.portrait << c.upsideDown << c.left << c.right;
    OrientationMonitor::OnOrientationChanged -= listener;
  }
}

TEST(OrientationMonitor, LandscapeOnlyScreenIgnoresSubscriptionsButStillAnswers) {
  AllowRotation(false, false, true, true);
  int calls = 0;
  OrientationMonitor::OnOrientationChanged += [&calls] { ++calls; };
  // A refused subscription makes no agent; it is IsLandscape that creates one when it needs an
  // answer.
  EXPECT_FALSE(OrientationMonitor::agent);
  EXPECT_TRUE(OrientationMonitor::IsLandscape());
  EXPECT_TRUE(OrientationMonitor::agent);
}

TEST(OrientationMonitor, OnlyASwitchOfClassTellsTheListenersAndLogsChanged) {
  int calls = 0;
  Action listener = [&calls] { ++calls; };
  OrientationMonitor::OnOrientationChanged += listener;
  ASSERT_TRUE(OrientationMonitor::IsLandscape());
  LogCapture log;

  // LandscapeLeft and LandscapeRight are the same class, so this turn is not a change.
  Screen::SetDeviceOrientation(ScreenOrientation::LandscapeRight);
  World::RunFrames(2, 0.1f);
  EXPECT_EQ(calls, 0);

  Screen::SetDeviceOrientation(ScreenOrientation::Portrait);
  World::RunFrames(2, 0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(OrientationMonitor::IsLandscape());
  auto errors = log.OfType(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  // The message goes out at error level, so code or tests that expect a log without errors will
  // notice each change of class.
  EXPECT_EQ(errors[0].message, "Changed");

  Screen::SetDeviceOrientation(ScreenOrientation::PortraitUpsideDown);
  World::Step(0.1f);
  EXPECT_EQ(calls, 1);

  // The last listener leaving stops the agent: it no longer looks.
  OrientationMonitor::OnOrientationChanged -= listener;
  EXPECT_FALSE(OrientationMonitor::agent->enabled());
  Screen::SetDeviceOrientation(ScreenOrientation::LandscapeLeft);
  World::Step(0.1f);
  // IsLandscape returns what the agent last saw, still portrait because it is disabled, while
  // CheckLandscapeOrientation looks at the screen itself.
  EXPECT_FALSE(OrientationMonitor::IsLandscape());  // the class last seen
  EXPECT_TRUE(OrientationMonitor::CheckLandscapeOrientation());

  OrientationMonitor::OnOrientationChanged += listener;
  EXPECT_TRUE(OrientationMonitor::agent->enabled());
  // The agent kept its old class while disabled, so its first look finds portrait against
  // landscape and reports the turn it missed.
  World::Step(0.1f);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(OrientationMonitor::IsLandscape());
}

TEST(OrientationMonitor, AThrowingListenerIsDroppedAndTheOthersAreTold) {
  int calls = 0;
  OrientationMonitor::OnOrientationChanged += [] { throw std::runtime_error("listener failed"); };
  OrientationMonitor::OnOrientationChanged += [&calls] { ++calls; };
  LogCapture log;
  Screen::SetOrientation(ScreenOrientation::Portrait);
  World::Step(0.1f);
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  World::Step(0.1f);
  // The second listener hears both turns, the first of them in the same round as the exception.
  // The message is logged once because the thrower is gone by the second turn.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log.Count("listener failed"), 1);
}

}  // namespace
