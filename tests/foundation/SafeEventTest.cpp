/*
 * The tests drive SafeEvent through listeners that each append a letter to one shared string, so
 * which listeners ran, how often and in what order can be read from a short text. Take() returns
 * that text and empties it, which splits it into passes. Covered are equality and removal,
 * listeners that throw, listeners that change the list while it is being walked, the one-shot
 * InvokeAndClear, and listeners whose object has been destroyed. Log lines are caught with
 * LogCapture where a failure is expected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "foundation/events/SafeEvent.h"

using engine::LogCapture;
using engine::LogType;

namespace {

using Event = QEV::SafeEvent<void(int)>;
using Listener = Event::Listener;

std::string g_calls;  // one letter per listener call, in call order

void FreeListener(int) { g_calls += 'F'; }

struct Plain {
  void OnEvent(int) { g_calls += 'P'; }
};

// As a component it dies with its scene object, which the last test depends on.
class Target : public engine::Component {
 public:
  void OnEvent(int) { g_calls += 'T'; }
};

// A listener that records its name and then acts. Listeners made with the same
// name are equal, so a scenario can remove one by naming it.
int g_owner;
// Equality rests on the owner's address and the letter; the action takes no part. So Named('A')
// without an action removes an 'A' that has one. The letter is written before the action runs, so
// a listener that throws still leaves its mark.
Listener Named(char name, std::function<void()> action = {}) {
  return Listener::Keyed(&g_owner, static_cast<uintptr_t>(name), [name, action](int) {
    g_calls += name;
    if (action) action();
  });
}

std::string Take() { return std::exchange(g_calls, {}); }

}  // namespace

TEST(SafeEvent, EqualListenersAreListedOnceAndRemovedByValue) {
  Plain plain;
  struct Kind {
    const char* name;
    std::function<Listener()> make;
  };
  const std::vector<Kind> kinds = {
      {"free function", [] { return Listener(&FreeListener); }},
      {"object and member", [&plain] { return Listener(&plain, &Plain::OnEvent); }},
      {"keyed callable", [] { return Named('N'); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    Event event;
    event += kind.make();
    event += kind.make();
    EXPECT_EQ(event.Count(), 1);
    event.Invoke(0);
    // Only the length is checked, as each kind writes a different letter.
    EXPECT_EQ(Take().size(), 1u);

    event -= kind.make();
    EXPECT_FALSE(event);
    event.Invoke(0);
    EXPECT_EQ(Take(), "");
  }
}

TEST(SafeEvent, ThrowingListenerIsLoggedOnceAndDroppedWhileTheOthersRun) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    LogType type;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"std exception", [] { throw std::runtime_error("boom"); }, LogType::Exception,
       "SafeEvent runtime_error - boom"},
      {"other exception", [] { throw 7; }, LogType::Error,
       "SafeEvent remove with TargetInvocationException: unknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Event event;
    event += Named('A');
    event += Named('X', c.fail);
    event += Named('C');

    event.Invoke(0);
    event.Invoke(0);

    // The first pass runs A, X and C, and X is dropped for throwing; the second runs A and C. That
    // is also why only one problem is logged for two passes.
    EXPECT_EQ(Take(), "AXCAC");
    EXPECT_EQ(event.Count(), 2);
    auto problems = log.Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].type, c.type);
    EXPECT_EQ(problems[0].message, c.line);
  }
}

TEST(SafeEvent, ListenersMayChangeTheListWhileItIsWalked) {
  struct Case {
    const char* name;
    std::function<void(Event&)> fill;
    std::string firstPass;
    std::string secondPass;
  };
  const std::vector<Case> cases = {
      {"removes itself",
       [](Event& e) {
         e += Named('A', [&e] { e -= Named('A'); });
         e += Named('B');
         e += Named('C');
       },
       "ABC", "BC"},
      {"removes the next one",
       [](Event& e) {
         // B goes before the walk gets to it, so it is missing from the first pass already.
         e += Named('A', [&e] { e -= Named('B'); });
         e += Named('B');
         e += Named('C');
       },
       "AC", "AC"},
      {"removes an earlier one",
       [](Event& e) {
         e += Named('A');
         // Removing A moves C from index 2 to 1 while the walk stands at B. C must still be
         // reached, exactly once.
         e += Named('B', [&e] { e -= Named('A'); });
         e += Named('C');
       },
       "ABC", "BC"},
      {"adds a new one, reached in the same pass",
       [](Event& e) {
         // In the second pass A adds D again, but an equal listener is listed once, so D is still
         // called once.
         e += Named('A', [&e] { e += Named('D'); });
         e += Named('B');
       },
       "ABD", "ABD"},
      {"clears the event",
       [](Event& e) {
         e += Named('A');
         e += Named('B', [&e] { e.Clear(); });
         e += Named('C');
       },
       "AB", ""},
      {"removes itself and invokes again",
       [](Event& e) {
         // A has to leave before it invokes again, or the nested passes would never end. The inner
         // pass gives BC, then the outer one goes on with its own BC.
         e += Named('A', [&e] {
           e -= Named('A');
           e.Invoke(0);
         });
         e += Named('B');
         e += Named('C');
       },
       "ABCBC", "BC"},
      {"invokes again and the inner pass removes one ahead of the outer",
       [](Event& e) {
         // The flag stops A from nesting without end, and it is shared so that copies of the
         // listener see the same value. The inner pass writes AB and removes C, then the outer one
         // reaches B and finds no C: AABB.
         auto nested = std::make_shared<bool>(false);
         e += Named('A', [&e, nested] {
           if (*nested) return;
           *nested = true;
           e.Invoke(0);
           *nested = false;
         });
         e += Named('B', [&e] { e -= Named('C'); });
         e += Named('C');
       },
       "AABB", "AABB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Event event;
    // The actions hold a reference to this event, so they must not outlive it.
    c.fill(event);
    event.Invoke(0);
    EXPECT_EQ(Take(), c.firstPass);
    event.Invoke(0);
    EXPECT_EQ(Take(), c.secondPass);
  }
}

TEST(SafeEvent, InvokeAndClearCallsEachListedOnceAndKeepsOnlyTheAddedOnes) {
  LogCapture log;
  Event event;
  event += Named('A', [&event] { event += Named('D'); });
  event += Named('B', [] { throw std::runtime_error("boom"); });
  event += Named('C', [] { throw 7; });
  event += Named('E');

  event.InvokeAndClear(0);

  // D is added during the pass but not called in it, unlike with Invoke. E still runs after two
  // listeners have thrown.
  EXPECT_EQ(Take(), "ABCE");
  auto problems = log.Problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].type, LogType::Exception);
  EXPECT_EQ(problems[0].message, "SafeEvent runtime_error - boom");
  EXPECT_EQ(problems[1].type, LogType::Error);
  // The line lacks the "remove with" that Invoke logs for the same throw.
  EXPECT_EQ(problems[1].message, "SafeEvent TargetInvocationException: unknown exception");

  EXPECT_EQ(event.Count(), 1);
  event.Invoke(0);
  EXPECT_EQ(Take(), "D");
}

TEST(SafeEvent, ListenerOfADestroyedObjectIsNeverCalled) {
  {
    engine::SceneObject* object = engine::SceneObject::Create("Target");
    Event event;
    event += Named('A');
    event += Listener(object->AddComponent<Target>(), &Target::OnEvent);
    event.Invoke(0);
    EXPECT_EQ(Take(), "AT");

    engine::World::DestroyImmediate(object);
    // The dead listener is already out of the count before the next pass.
    EXPECT_EQ(event.Count(), 1);
    event.Invoke(0);
    EXPECT_EQ(Take(), "A");
  }

  // Destroyed by an earlier listener of the same pass.
  const std::vector<std::pair<const char*, std::function<void(Event&)>>> passes = {
      {"Invoke", [](Event& e) { e.Invoke(0); }},
      {"InvokeAndClear", [](Event& e) { e.InvokeAndClear(0); }},
  };
  for (const auto& [name, pass] : passes) {
    SCOPED_TRACE(name);
    engine::SceneObject* object = engine::SceneObject::Create("Target");
    Event event;
    // K destroys the object while the pass is under way, so T's turn comes after its target has
    // gone.
    event += Named('K', [object] { engine::World::DestroyImmediate(object); });
    event += Listener(object->AddComponent<Target>(), &Target::OnEvent);
    pass(event);
    EXPECT_EQ(Take(), "K");
  }
}
