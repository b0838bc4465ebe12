// Hooks, log listeners and event listeners that are removed run no more; the
// others beside them still do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

TEST(Unsubscribe, FrameHooks) {
  int removed = 0, kept = 0;
  const int id = World::AddHook(World::Hook::Late, [&] { ++removed; });
  World::AddHook(World::Hook::Late, [&] { ++kept; });
  World::Step(0.1f);
  World::RemoveHook(id);
  World::RemoveHook(id);  // twice: nothing more happens
  World::RunFrames(2, 0.1f);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(kept, 3);
}

TEST(Unsubscribe, LogListeners) {
  std::vector<std::string> removed, kept;
  const int id = Log::AddListener([&](const LogEntry& e) { removed.push_back(e.message); });
  const int other = Log::AddListener([&](const LogEntry& e) { kept.push_back(e.message); });
  Log::Info("one");
  Log::RemoveListener(id);
  Log::Info("two");
  Log::RemoveListener(other);
  Log::Info("three");
  EXPECT_EQ(removed, (std::vector<std::string>{"one"}));
  EXPECT_EQ(kept, (std::vector<std::string>{"one", "two"}));
}

// A listener made again for the same object and member is the same listener.
class Heard : public Component {
 public:
  void Hear(int value) { values.push_back(value); }
  std::vector<int> values;
};

TEST(Unsubscribe, EventListenersByValue) {
  Event<int> event;
  Heard* a = SceneObject::Create("A")->AddComponent<Heard>();
  Heard* b = SceneObject::Create("B")->AddComponent<Heard>();
  event += Delegate<void(int)>(a, &Heard::Hear);
  event += Delegate<void(int)>(b, &Heard::Hear);
  event.Invoke(1);
  event -= Delegate<void(int)>(a, &Heard::Hear);
  event.Invoke(2);
  EXPECT_EQ(a->values, (std::vector<int>{1}));
  EXPECT_EQ(b->values, (std::vector<int>{1, 2}));
  EXPECT_EQ(event.Count(), 1);
}

}  // namespace
}  // namespace engine
