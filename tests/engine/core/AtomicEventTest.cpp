#include "engine/core/AtomicEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

void Count(int* calls) { ++*calls; }

TEST(AtomicEvent, CallsASnapshotAndDropsDeadListeners) {
  AtomicEvent<int> event;
  std::vector<int> heard;
  Delegate<void(int)> first([&](int v) { heard.push_back(v); });
  SceneObject* owner = SceneObject::Create("Owner");
  event += first;
  event += Delegate<void(int)>::Owned(owner, [&](int v) { heard.push_back(v * 10); });
  // Changes made during a call apply from the next call on.
  Delegate<void(int)> added([&](int v) { heard.push_back(v * 100); });
  bool changed = false;
  event += Delegate<void(int)>([&](int) {
    if (std::exchange(changed, true)) return;
    event -= first;
    event += added;
  });
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 10}));

  World::DestroyImmediate(owner);
  heard.clear();
  event.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{200}));
  EXPECT_EQ(event.Count(), 2) << "the dead listener and the removed one are gone";

  event.Clear();
  EXPECT_FALSE(event);
}

TEST(AtomicEvent, RemoveTakesTheLastEqualListenerAndAThrowEndsTheCall) {
  AtomicEvent<> event;
  int calls = 0, after = 0;
  Delegate<void()> counter([&] { ++calls; });
  event += counter;
  event += counter;
  event -= counter;
  event -= Delegate<void()>([] {});  // not listed: nothing changes
  event += Delegate<void()>([] { throw std::runtime_error("listener broke"); });
  event += Delegate<void()>([&] { ++after; });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(after, 0);
}

// Threads add and remove listeners while the owner's thread fires: every
// listener that stays listed is called, nothing is lost or called twice.
// Built under the thread sanitizer, this test also shows that the list is
// never touched unguarded.
TEST(AtomicEvent, ListenersMayBeAddedAndRemovedFromAnyThread) {
  AtomicEvent<int*> event;
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&event] {
      // Equal delegates of one free function: each thread adds one more
      // than it removes.
      for (int i = 0; i < kRounds; ++i) {
        event += &Count;
        event -= &Count;
      }
      event += &Count;
    });
  }
  std::thread firer([&] {
    while (!stop) {
      int ignored = 0;
      event.Invoke(&ignored);
    }
  });
  for (auto& thread : threads) thread.join();
  stop = true;
  firer.join();

  EXPECT_EQ(event.Count(), kThreads);
  int calls = 0;
  event.Invoke(&calls);
  EXPECT_EQ(calls, kThreads);
}

}  // namespace
}  // namespace engine
