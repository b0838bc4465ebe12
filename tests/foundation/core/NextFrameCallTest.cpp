/*
 * Checks the queue of actions that run once on the next frame. Add puts an action in the queue
 * from any thread, and an agent component, which has to be made on the main thread, runs the queue
 * when the world steps. One-time calls and preference saves use the same path but are merged while
 * they wait. Actions queued during a run wait for the frame after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Startup.h"
#include "foundation/core/NextFrameCall.h"
#include "support/TempDataDir.h"

using namespace engine;
using namespace QEV;

namespace {

int g_counter = 0;
void Count() { ++g_counter; }

// Counts its calls so that an Action bound to a component can be followed.
struct Target : Component {
  void Hit() { ++hits; }
  int hits = 0;
};

}  // namespace

TEST(NextFrameCall, ActionsRunOnTheNextFrameInOrderAndThoseTheyQueueWaitAnother) {
  std::vector<int> order;
  NextFrameCall::Add([&] {
    order.push_back(1);
    // Queued while the first frame's actions run. If it joined that same run, an action that
    // queues itself again would never let the frame end.
    NextFrameCall::Add([&] { order.push_back(3); });
  });
  NextFrameCall::Add([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  World::Step(0.1f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  World::Step(0.1f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(NextFrameCall, NullActionIsAnErrorAndQueuesNothing) {
  LogCapture log;
  NextFrameCall::Add(nullptr);
  EXPECT_EQ(log.Count("NextFrameCall Add empty Action"), 1);
  // The null check comes before the agent is made, so a bad call leaves nothing behind.
  EXPECT_FALSE(NextFrameCall::HasAgent());
}

TEST(NextFrameCall, AThrowingActionIsLoggedAndTheNextStillRuns) {
  bool after = false;
  NextFrameCall::Add([] { throw std::runtime_error("broken action"); });
  NextFrameCall::Add([&] { after = true; });
  LogCapture log;
  World::Step(0.1f);
  EXPECT_TRUE(after);
  auto exceptions = log.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].message, "NextFramecall runtime_error - broken action");
}

TEST(NextFrameCall, ActionsQueuedFromSeveralThreadsEachRunOnce) {
  Startup::Run(StartupPhase::BeforeSceneLoad);  // makes the agent on the main thread
  ASSERT_TRUE(NextFrameCall::HasAgent());
  constexpr int kThreads = 8, kEach = 200;
  std::vector<std::atomic<int>> hits(kThreads * kEach);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&hits, t] {
      // Each action gets its own slot, for example thread 3 with i = 5 gives 3 * 200 + 5 = 605, so
      // a lost or doubled action shows up as a count other than 1.
      for (int i = 0; i < kEach; ++i) NextFrameCall::Add([&hits, k = t * kEach + i] { ++hits[k]; });
    });
  for (auto& th : threads) th.join();
  LogCapture log;
  World::Step(0.1f);
  for (auto& h : hits) ASSERT_EQ(h.load(), 1);
  EXPECT_TRUE(log.Problems().empty());
  // A second frame shows that the queue was emptied, as the counts stay at 1.
  World::Step(0.1f);
  for (auto& h : hits) ASSERT_EQ(h.load(), 1);
}

TEST(NextFrameCall, OffThreadAddWithoutAnAgentWaitsForOne) {
  LogCapture log;
  bool ran = false;
  // The worker cannot make the agent, so an exception is logged, but the action stays in the
  // queue.
  std::thread([&ran] { NextFrameCall::Add([&ran] { ran = true; }); }).join();
  ASSERT_EQ(log.OfType(LogType::Exception).size(), 1u);
  // rfind with position 0 matches only at the start, so this tests the prefix.
  EXPECT_EQ(log.OfType(LogType::Exception)[0].message.rfind("NextFrameCall ", 0), 0u);
  World::Step(0.1f);
  EXPECT_FALSE(ran);
  // Called on the main thread, this makes the missing agent, and the waiting action runs with the
  // next step.
  NextFrameCall::CheckAgent();
  World::Step(0.1f);
  EXPECT_TRUE(ran);
}

TEST(NextFrameCall, OneTimeCallsAreEqualByMethodAndTarget) {
  NextFrameCall::AddOneTimeCall(&Count);
  NextFrameCall::AddOneTimeCall(&Count);
  EXPECT_TRUE(NextFrameCall::Contains(&Count));
  World::Step(0.1f);
  EXPECT_EQ(g_counter, 1);
  // Once it has run, the call is forgotten, so it could be queued again.
  EXPECT_FALSE(NextFrameCall::Contains(&Count));
}

TEST(NextFrameCall, ThreeSavesInAFrameGiveOneAndASaveFromAnActionGivesOneMore) {
  testsupport::TempDataDir dir;
  Prefs::SetInt("k", 1);
  const int before = Prefs::SaveCount();
  NextFrameCall::SavePrefs();
  NextFrameCall::SavePrefs();
  // This save is asked for while the first frame's queue is running. It must not be merged with
  // the save of that frame, or changes made by later actions could miss the disk; it gives the
  // second save one frame later.
  NextFrameCall::Add([] { NextFrameCall::SavePrefs(); });
  NextFrameCall::SavePrefs();
  World::Step(0.1f);
  EXPECT_EQ(Prefs::SaveCount(), before + 1);
  World::Step(0.1f);
  EXPECT_EQ(Prefs::SaveCount(), before + 2);
  World::Step(0.1f);
  EXPECT_EQ(Prefs::SaveCount(), before + 2);
}

TEST(NextFrameCall, AnActionOfADestroyedObjectDoesNotRun) {
  Target* target = SceneObject::Create("T")->AddComponent<Target>();
  Ref<Target> alive(SceneObject::Create("U")->AddComponent<Target>());
  NextFrameCall::Add(Action(target, &Target::Hit));
  NextFrameCall::Add(Action(alive.get(), &Target::Hit));
  // The action still holds the destroyed target, so the queue has to notice that before calling
  // Hit. The second action shows that skipping one does not stop the rest.
  World::DestroyImmediate(&target->gameObject());
  World::Step(0.1f);
  EXPECT_EQ(alive->hits, 1);
}
