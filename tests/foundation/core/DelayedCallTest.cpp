/*
 * Checks delayed and repeating calls and the routine runners beneath them. DelayedCallHandler
 * hands very short delays to the next frame and turns longer ones into routines, which
 * RoutineHandler runs either on a persistent agent or on a runner that belongs to the active
 * scene. The handles it returns can be used to stop a routine. Time moves only when a test steps
 * the world, so the expected counts follow from the number of frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/core/RoutineHandler.h"

using namespace engine;
using namespace QEV;

namespace {
constexpr float kFrame = 0.1f;
}

TEST(DelayedCall, ShorterThanAFrameBecomesANextFrameCall) {
  World::Step(kFrame);
  int calls = 0;
  // An empty handle comes back because no routine was started; such a call cannot be stopped
  // through it.
  EXPECT_FALSE(DelayedCallHandler::Invoke([&] { ++calls; }, 0));
  EXPECT_FALSE(DelayedCallHandler::Invoke([&] { ++calls; }, kFrame / 2));
  EXPECT_EQ(calls, 0);
  World::Step(kFrame);
  EXPECT_EQ(calls, 2);
}

TEST(DelayedCall, LongerDelaysRunAfterTheirTimeInGameOrRealSeconds) {
  World::Step(kFrame);
  bool scaled = false, real = false;
  EXPECT_TRUE(DelayedCallHandler::Invoke([&] { scaled = true; }, 0.5f));
  EXPECT_TRUE(DelayedCallHandler::Invoke([&] { real = true; }, 0.5f, true));
  // With the time scale at 0 game time stands still, so only the call counted in real seconds can
  // come due.
  Time::SetTimeScale(0);
  World::RunFrames(4, kFrame);
  EXPECT_FALSE(real);
  World::RunFrames(2, kFrame);
  EXPECT_TRUE(real);
  EXPECT_FALSE(scaled);
  Time::SetTimeScale(1);
  // The six frames at scale 0 added nothing, so the scaled call still needs its full 0.5 s.
  // Checking at 0.4 and 0.6 s keeps clear of rounding at the limit itself.
  World::RunFrames(4, kFrame);
  EXPECT_FALSE(scaled);
  World::RunFrames(2, kFrame);
  EXPECT_TRUE(scaled);
}

TEST(DelayedCall, MisuseThrowsToTheCaller) {
  try {
    DelayedCallHandler::InvokeRepeating([] {}, 0);
    FAIL() << "a rate of zero must throw";
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.BareMessage(), "cannot be zero");
    EXPECT_EQ(e.ParamName(), "repeat_rate");
  }
  EXPECT_THROW(DelayedCallHandler::InvokeRepeating([] {}, -1), ArgumentException);
  // The unary plus turns both lambdas into plain function pointers; without it their types differ
  // and the list could not be looped over.
  for (auto call : {+[] { DelayedCallHandler::Invoke(nullptr, 1); },
                    +[] { DelayedCallHandler::InvokeRepeating(nullptr, 1); }}) {
    try {
      call();
      FAIL() << "a null callback must throw";
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), "callback");
    }
  }
}

TEST(DelayedCall, SceneBoundCallsDieWithTheirSceneUndestroyableOnesDoNot) {
  SceneManager::Register("A", [] {});
  SceneManager::Register("B", [] {});
  SceneManager::LoadScene("A");
  World::Step(kFrame);
  bool bound = false, kept = false;
  DelayedCallHandler::Invoke([&] { bound = true; }, 0.5f);
  // The fourth argument puts the routine on the persistent agent; left out, as in the call above,
  // the routine belongs to the scene.
  DelayedCallHandler::Invoke([&] { kept = true; }, 0.5f, false, true);
  EXPECT_NE(SceneObject::Find("RoutineOnScene"), nullptr);
  SceneManager::LoadScene("B");
  // The runner goes with its scene and the reference becomes empty, which is how the next call
  // knows to make a new one.
  EXPECT_FALSE(RoutineHandler::routinesOnScene);
  World::RunFrames(10, kFrame);
  EXPECT_FALSE(bound);
  EXPECT_TRUE(kept);

  // The next scene-bound call makes a fresh runner in the new scene.
  DelayedCallHandler::DelayedCall([] {}, 1, false);
  ASSERT_TRUE(RoutineHandler::routinesOnScene);
  EXPECT_EQ(RoutineHandler::routinesOnScene->gameObject().sceneHandle(), SceneManager::GetActiveScene().handle());
}

TEST(DelayedCall, RepeatingCallsKeepTheirPeriodAndSurviveAThrowingCallback) {
  World::Step(kFrame);
  int calls = 0;
  LogCapture log;
  RoutineHandle handle = DelayedCallHandler::InvokeRepeating(
      [&] {
        ++calls;
        throw std::runtime_error("tick failed");
      },
      0.3f, true);
  World::RunFrames(9, kFrame);  // 0.9 s
  // Three periods of 0.3 s fit into 0.9 s. An exception that ended the routine would have left
  // this at 1.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(log.Count("RoutineHandler runtime_error - tick failed"), 3);
  RoutineHandler::Stop(handle);
  // Another 0.6 s would bring two more calls if the routine were still running.
  World::RunFrames(6, kFrame);
  EXPECT_EQ(calls, 3);
}

TEST(DelayedCall, ARepeatingCallSurvivesACallbackThatThrowsAnythingAtAll) {
  World::Step(kFrame);
  int calls = 0;
  LogCapture log;
  DelayedCallHandler::InvokeRepeating(
      [&] {
        ++calls;
        // An int is not derived from std::exception, so a handler for that type alone would let it
        // out of the routine. It is logged under a fixed text because it carries no message.
        throw 42;  // not a standard exception
      },
      0.3f, true);
  World::RunFrames(9, kFrame);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(log.Count("RoutineHandler runtime_error - unknown exception"), 3);
}

TEST(DelayedCall, StoppingAFinishedHandleLeavesEveryOtherRoutineRunning) {
  World::Step(kFrame);
  for (bool onScene : {false, true}) {
    SCOPED_TRACE(onScene ? "scene-bound" : "persistent");
    bool done = false;
    RoutineHandle finished = DelayedCallHandler::DelayedCall([&] { done = true; }, 0.15f, !onScene);
    World::RunFrames(2, kFrame);
    ASSERT_TRUE(done);
    EXPECT_FALSE(RoutineScheduler::IsRunning(finished));

    // The routines started after it may take its freed place.
    int ticks = 0;
    RoutineHandle repeating = DelayedCallHandler::InvokeRepeating([&] { ++ticks; }, kFrame, true, !onScene);
    RoutineHandle later = DelayedCallHandler::DelayedCall([] {}, 5, !onScene);
    // Stopping has to tell the finished routine from a newer one in the same place, otherwise it
    // would end the repeating call. The empty handle on the next line must likewise do nothing.
    RoutineHandler::Stop(finished);
    RoutineHandler::Stop(RoutineHandle{});
    EXPECT_TRUE(RoutineScheduler::IsRunning(repeating));
    EXPECT_TRUE(RoutineScheduler::IsRunning(later));
    World::RunFrames(3, kFrame);
    EXPECT_EQ(ticks, 3);
    // The callback refers to ticks, which is local to this pass, so the routine must be stopped
    // before the pass ends.
    RoutineHandler::Stop(repeating);
    RoutineHandler::Stop(later);
  }
}

TEST(RoutineHandler, StopByRoutineObjectAndStopAllOnScene) {
  World::Step(kFrame);
  int persistentCalls = 0, sceneCalls = 0, otherSceneCalls = 0;
  // The last argument makes the wait start over after each callback; with false, as in a test
  // further down, it runs once.
  auto persistent = RoutineHandler::InstructionCallback(WaitForSeconds{kFrame}, [&] { ++persistentCalls; }, true);
  auto onScene = RoutineHandler::InstructionCallback(WaitForSeconds{kFrame}, [&] { ++sceneCalls; }, true);
  auto otherOnScene =
      RoutineHandler::InstructionCallback(WaitForSeconds{kFrame}, [&] { ++otherSceneCalls; }, true);
  RoutineHandler::Start(persistent);
  RoutineHandler::StartOnScene(onScene);
  RoutineHandler::StartOnScene(otherOnScene);
  World::RunFrames(2, kFrame);
  EXPECT_EQ(persistentCalls, 2);
  EXPECT_EQ(sceneCalls, 2);

  // By routine object: on whichever runner runs it, and only that one.
  RoutineHandler::Stop(onScene);
  // A null routine object matches nothing, so it stops nothing.
  RoutineHandler::Stop(engine::EnumeratorPtr{});
  World::RunFrames(2, kFrame);
  EXPECT_EQ(sceneCalls, 2);
  EXPECT_EQ(otherSceneCalls, 4);
  EXPECT_EQ(persistentCalls, 4);

  // StopAllOnScene ends the per-scene runner's routines, not the persistent ones.
  onScene->Reset();
  RoutineHandler::StartOnScene(onScene);
  RoutineHandler::StopAllOnScene();
  World::RunFrames(2, kFrame);
  EXPECT_EQ(sceneCalls, 2);
  EXPECT_EQ(otherSceneCalls, 4);
  EXPECT_EQ(persistentCalls, 6);
  EXPECT_TRUE(RoutineHandler::routinesOnScene) << "the runner itself stays";

  RoutineHandler::Stop(persistent);
  World::RunFrames(2, kFrame);
  EXPECT_EQ(persistentCalls, 6);
}

TEST(RoutineHandler, PersistentRoutinesRunOnTheAgentAndAWaitCanBeRestarted) {
  World::Step(kFrame);
  int calls = 0;
  auto wait = RoutineHandler::InstructionCallback(WaitForSecondsRealtime{0.2f}, [&] { ++calls; }, false);
  RoutineHandle first = RoutineHandler::Start(wait);
  ASSERT_TRUE(RoutineHandler::agent);
  EXPECT_EQ(calls, 0);  // never at once
  World::RunFrames(3, kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(RoutineScheduler::IsRunning(first));

  // The routine object has run to its end; Reset arms it again so the same object can serve a
  // second wait.
  wait->Reset();
  RoutineHandler::Start(wait);
  World::RunFrames(3, kFrame);
  EXPECT_EQ(calls, 2);
}

TEST(RoutineHandler, WaitRealtimeRearmsOnReset) {
  World::Step(kFrame);
  RoutineHandler::WaitRealtime wait(0.25f);
  EXPECT_TRUE(wait.MoveNext());
  World::RunFrames(3, kFrame);
  EXPECT_FALSE(wait.MoveNext());
  wait.Reset();
  EXPECT_TRUE(wait.MoveNext());
  // waitTime is a moment on the unscaled clock, not a length, so after Reset it has to be counted
  // from now.
  EXPECT_FLOAT_EQ(wait.waitTime, Time::unscaledTime() + 0.25f);
}
