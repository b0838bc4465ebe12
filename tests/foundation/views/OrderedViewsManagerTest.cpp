/*
 * Exercises a static stack of views, kept as a ring sorted by order, where the views sharing the
 * highest order are visible and those below are hidden. Test views record what they are told in a
 * global list, and Stack() turns the ring into text while checking its links, so a step is judged
 * by both its notifications and the resulting order. Later tests have views change the stack,
 * throw or be destroyed while registered. The list outlives a single test, so it is cleared or
 * taken before an action is measured.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "foundation/views/OrderedViewsManager.h"

using engine::LogCapture;
using engine::LogType;
using QEV::IOrderedView;
using QEV::OrderedViewsManager;

namespace {

using Told = std::vector<std::pair<std::string, bool>>;
Told g_told;  // every notification, in order

// The record is made before onTold runs, so a view that throws or changes the stack from there
// still appears in the list, ahead of anything its action causes.
struct View : IOrderedView {
  explicit View(std::string n) : name(std::move(n)) {}
  void OnVisibilityChanged(bool visible) override {
    g_told.emplace_back(name, visible);
    if (onTold) onTold(visible);
  }
  std::string name;
  // Optional reaction, run inside the manager's notification; empty by default.
  std::function<void(bool)> onTold;
};

// A view whose lifetime belongs to its SceneObject and not to the test, needed to see what happens
// when it is destroyed while still on the stack.
struct ViewComponent : engine::Component, IOrderedView {
  void OnVisibilityChanged(bool visible) override { g_told.emplace_back("component", visible); }
};

// The cast gives null for a null pointer as well as for a view of another type, so both come out
// as "?".
std::string NameOf(const IOrderedView* view) {
  if (auto* v = dynamic_cast<const View*>(view)) return v->name;
  return "?";
}

// The stack from the bottom up as "name+order" words, after checking that
// the ring is whole: neighbours point at each other, orders never decrease
// upwards and both directions meet the same nodes.
std::string Stack() {
  const auto* first = OrderedViewsManager::first();
  const auto* last = OrderedViewsManager::last();
  if (!first || !last) {
    EXPECT_EQ(first, last) << "first and last disagree on an empty stack";
    return "";
  }
  std::string text;
  int up = 0;
  // A ring has no null end, so the walk stops at `last`. From there the link leads back to the
  // lowest order, which is why that pair is left out of the order check.
  for (const auto* node = first;; node = node->next()) {
    EXPECT_EQ(node->next()->prev(), node) << "broken ring at " << NameOf(node->value());
    if (node != last) {
      EXPECT_LE(node->order(), node->next()->order()) << "orders decrease upwards";
    }
    if (!text.empty()) text += ' ';
    text += NameOf(node->value()) + std::to_string(node->order());
    // The cap of 100 nodes lets a damaged ring fail the test instead of looping for ever.
    if (++up > 100 || node == last) break;
  }
  int down = 0;
  for (const auto* node = last;; node = node->prev()) {
    if (++down > 100 || node == first) break;
  }
  EXPECT_EQ(up, down) << "the two directions differ";
  // The loops stop at the ends, so the link that closes the ring is checked separately.
  EXPECT_EQ(last->next(), first);
  return text;
}

// Returns the list and empties it in one go, so the next check starts from nothing.
Told TakeTold() { return std::exchange(g_told, {}); }

}  // namespace

TEST(OrderedViewsManager, AddRemoveAndVisibilitySequence) {
  View A("A"), B("B"), C("C"), D("D"), E("E"), Banner("Banner"), P("P");
  // Each step works on the stack the one before it left, so the rows cannot be reordered or taken
  // out singly. `told` runs from the top down, `stack` from the bottom up.
  struct Step {
    const char* what;
    std::function<void()> act;
    Told told;
    std::string stack;  // bottom up
  };
  // The banner sits at the lowest int, so a view added with order 0 above it gets that value plus
  // one.
  const std::string minOrder = std::to_string(INT_MIN), aboveMin = std::to_string(INT_MIN + 1);
  // Order 0 means one above the current top, or 1 on an empty stack: over D at 5 it gives 6. Order
  // -1 means 1. A view placed among equals goes above them, so D at 1 lands between A1 and B2.
  // While the stack is shown, a change at the top tells the top group and the next group down;
  // when A moves to 6, D at 5 hears it but E at 1, hidden already, does not.
  const std::vector<Step> steps = {
      {"first view at 0 gets 1", [&] { OrderedViewsManager::AddView(&A, 0); }, {{"A", true}}, "A1"},
      {"0 goes above the top", [&] { OrderedViewsManager::AddView(&B, 0); }, {{"B", true}, {"A", false}}, "A1 B2"},
      {"0 again for the top view", [&] { OrderedViewsManager::AddView(&B, 0); }, {}, "A1 B2"},
      {"joining the top group",
       [&] { OrderedViewsManager::AddView(&C, 2); },
       {{"C", true}, {"B", true}, {"A", false}},
       "A1 B2 C2"},
      {"below the top only the new view hears", [&] { OrderedViewsManager::AddView(&D, 1); }, {{"D", false}},
       "A1 D1 B2 C2"},
      {"removing under the top tells nobody", [&] { OrderedViewsManager::RemoveView(&B); }, {}, "A1 D1 C2"},
      {"removing the top shows the group below",
       [&] { OrderedViewsManager::RemoveView(&C); },
       {{"D", true}, {"A", true}},
       "A1 D1"},
      {"global hide tells all", [&] { OrderedViewsManager::SetVisibility(false); },
       {{"D", false}, {"A", false}}, "A1 D1"},
      {"global hide twice", [&] { OrderedViewsManager::SetVisibility(false); }, {}, "A1 D1"},
      {"a new top while hidden stays hidden",
       [&] { OrderedViewsManager::AddView(&C, 0); },
       {{"C", false}, {"D", false}, {"A", false}},
       "A1 D1 C2"},
      {"global show", [&] { OrderedViewsManager::SetVisibility(true); },
       {{"C", true}, {"D", false}, {"A", false}}, "A1 D1 C2"},
      {"global show twice", [&] { OrderedViewsManager::SetVisibility(true); }, {}, "A1 D1 C2"},
      {"-1 is 1", [&] { OrderedViewsManager::AddView(&E, -1); }, {{"E", false}}, "A1 D1 E1 C2"},
      {"-1 for a view at 1 changes nothing", [&] { OrderedViewsManager::AddView(&A, -1); }, {}, "A1 D1 E1 C2"},
      {"top removed: the whole group below shows",
       [&] { OrderedViewsManager::RemoveView(&C); },
       {{"E", true}, {"D", true}, {"A", true}},
       "A1 D1 E1"},
      {"re-ordering a view moves it",
       [&] { OrderedViewsManager::AddView(&D, 5); },
       {{"D", true}, {"E", false}, {"A", false}},
       "A1 E1 D5"},
      {"0 for the top view", [&] { OrderedViewsManager::AddView(&D, 0); }, {}, "A1 E1 D5"},
      {"re-ordering to 0 from below goes on top",
       [&] { OrderedViewsManager::AddView(&A, 0); },
       {{"A", true}, {"D", false}},
       "E1 D5 A6"},
      {"removing an unknown view", [&] { OrderedViewsManager::RemoveView(&B); }, {}, "E1 D5 A6"},
      {"empty again", [&] {
         // Removing A at 6 shows D at 5 and tells E at 1 that it is hidden. The other two removals
         // are silent: E lies below the top, and after D nobody is left to tell.
         OrderedViewsManager::RemoveView(&A);
         OrderedViewsManager::RemoveView(&E);
         OrderedViewsManager::RemoveView(&D);
       },
       {{"D", true}, {"E", false}}, ""},
      {"a lone banner is visible", [&] { OrderedViewsManager::AddView(&Banner, INT_MIN); }, {{"Banner", true}},
       "Banner" + minOrder},
      {"any panel hides the banner",
       [&] { OrderedViewsManager::AddView(&P, 0); },
       {{"P", true}, {"Banner", false}},
       "Banner" + minOrder + " P" + aboveMin},
      {"the banner comes back", [&] { OrderedViewsManager::RemoveView(&P); }, {{"Banner", true}},
       "Banner" + minOrder},
      {"-1 on an empty stack is 1", [&] {
         // Empties the stack first, to show that -1 gives 1 even with no other view to compare
         // with.
         OrderedViewsManager::RemoveView(&Banner);
         OrderedViewsManager::AddView(&A, -1);
       },
       {{"A", true}}, "A1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    g_told.clear();
    step.act();
    EXPECT_EQ(TakeTold(), step.told);
    EXPECT_EQ(Stack(), step.stack);
  }
}

TEST(OrderedViewsManager, NullViewsAreErrors) {
  LogCapture log;
  // A null view is logged as an error and does not throw.
  OrderedViewsManager::AddView(nullptr);
  OrderedViewsManager::RemoveView(nullptr);
  EXPECT_EQ(log.Count("Ordered Views: You trying add is NULL"), 1);
  EXPECT_EQ(log.Count("Ordered Views: You trying remove is NULL"), 1);
  EXPECT_EQ(log.OfType(LogType::Error).size(), 2u);
  // Holds only if the stack was already empty when the test began.
  EXPECT_EQ(OrderedViewsManager::last(), nullptr);
}

TEST(OrderedViewsManager, ZeroOnATopAtTheLargestIntJoinsItInsteadOfWrapping) {
  View A("A"), B("B");
  OrderedViewsManager::AddView(&A, INT_MAX);
  g_told.clear();
  // One above the top would overflow here, so B takes the same order as A and both are visible.
  OrderedViewsManager::AddView(&B, 0);
  EXPECT_EQ(TakeTold(), (Told{{"B", true}, {"A", true}}));
  const std::string max = std::to_string(INT_MAX);
  EXPECT_EQ(Stack(), "A" + max + " B" + max);
  // A is not the last node but does share the top order, so asking for 0 leaves it in place and
  // tells nobody.
  OrderedViewsManager::AddView(&A, 0);
  OrderedViewsManager::AddView(&B, 0);
  EXPECT_EQ(TakeTold(), Told{});
}

// What a view does to the stack while being told: the walk must go on to the
// right views and the ring must stay whole.
TEST(OrderedViewsManager, ChangesMadeByAViewWhileItIsTold) {
  struct Case {
    const char* what;
    // Acts when B is told hidden; given A (top at 3), B (2) and C (1).
    std::function<void(View& a, View& b, View& c)> onBHidden;
    Told told;  // for SetVisibility(false) then SetVisibility(true)
    std::string stack;
  };
  // B acts in the middle of the walk started by SetVisibility(false). Removing itself or C, below
  // the top, starts no new round, and a removed C is simply not told. Removing or replacing the
  // top starts a second refresh inside the first, which is where the repeated entries in the last
  // two rows come from.
  const std::vector<Case> cases = {
      {"removes itself",
       [](View&, View& b, View&) { OrderedViewsManager::RemoveView(&b); },
       {{"A", false}, {"B", false}, {"C", false}, {"A", true}, {"C", false}},
       "C1 A3"},
      {"removes the view below",
       [](View&, View&, View& c) { OrderedViewsManager::RemoveView(&c); },
       {{"A", false}, {"B", false}, {"A", true}, {"B", false}},
       "B2 A3"},
      {"removes the top",
       [](View& a, View&, View&) { OrderedViewsManager::RemoveView(&a); },
       {{"A", false}, {"B", false}, {"B", false}, {"C", false}, {"C", false}, {"B", true}, {"C", false}},
       "C1 B2"},
      {"moves itself on top",
       [](View&, View& b, View&) { OrderedViewsManager::AddView(&b, 0); },
       {{"A", false}, {"B", false}, {"B", false}, {"A", false}, {"C", false}, {"C", false},
        {"B", true}, {"A", false}, {"C", false}},
       "C1 A3 B4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View A("A"), B("B"), C("C");
    OrderedViewsManager::AddView(&C, 1);
    OrderedViewsManager::AddView(&B, 2);
    OrderedViewsManager::AddView(&A, 3);
    // B hears "hidden" again from a nested refresh, or from the later show while it is below A;
    // the flag limits its action to the first time.
    bool acted = false;
    B.onTold = [&](bool visible) {
      if (!visible && !acted) {
        acted = true;
        c.onBHidden(A, B, C);
      }
    };
    g_told.clear();
    OrderedViewsManager::SetVisibility(false);
    OrderedViewsManager::SetVisibility(true);
    EXPECT_EQ(TakeTold(), c.told);
    EXPECT_EQ(Stack(), c.stack);
    // Some of these may be gone already, and removing an unknown view does nothing. The next case
    // needs an empty stack for its orders to hold.
    for (View* v : {&A, &B, &C}) OrderedViewsManager::RemoveView(v);
    EXPECT_EQ(Stack(), "");
  }
}

TEST(OrderedViewsManager, AViewThatThrowsIsDroppedAndTheRestAreStillTold) {
  View A("A"), B("B"), C("C"), D("D");
  OrderedViewsManager::AddView(&D, 1);
  OrderedViewsManager::AddView(&C, 2);
  OrderedViewsManager::AddView(&B, 3);
  A.onTold = [](bool) { throw std::runtime_error("panel is gone"); };
  LogCapture log;
  g_told.clear();
  // A goes on top and throws: the top group is then B's, told by the same refresh.
  OrderedViewsManager::AddView(&A, 4);
  // A is listed because it records before throwing. With A dropped, B's group is the top and C's
  // the next one down; D, hidden before and after, is not told.
  EXPECT_EQ(TakeTold(), (Told{{"A", true}, {"B", true}, {"C", false}}));
  EXPECT_EQ(Stack(), "D1 C2 B3");

  // A thrower in the middle of a full refresh: the views below it still hear.
  C.onTold = [](bool) { throw std::logic_error("broken"); };
  OrderedViewsManager::SetVisibility(false);
  // C hears this once more and then throws, so it is missing from the show that follows.
  EXPECT_EQ(TakeTold(), (Told{{"B", false}, {"C", false}, {"D", false}}));
  EXPECT_EQ(Stack(), "D1 B3");
  OrderedViewsManager::SetVisibility(true);
  EXPECT_EQ(TakeTold(), (Told{{"B", true}, {"D", false}}));

  auto exceptions = log.OfType(LogType::Exception);
  // Stops before the indexing below if the number of exceptions is wrong.
  ASSERT_EQ(exceptions.size(), 2u);
  // The logged message joins the exception's type name, without its namespace, and its text.
  EXPECT_EQ(exceptions[0].message, "Ordered View runtime_error - panel is gone");
  EXPECT_EQ(exceptions[1].message, "Ordered View logic_error - broken");
}

TEST(OrderedViewsManager, AViewBelowTheTopThatThrowsWhenAddedIsDropped) {
  View A("A"), B("B");
  OrderedViewsManager::AddView(&A, 5);
  B.onTold = [](bool) { throw std::runtime_error("no"); };
  LogCapture log;
  // Added under A, B is told that it is hidden and throws. The exception is caught inside AddView
  // and logged once, and B is taken off again.
  OrderedViewsManager::AddView(&B, 1);
  EXPECT_EQ(Stack(), "A5");
  EXPECT_EQ(log.OfType(LogType::Exception).size(), 1u);
}

TEST(OrderedViewsManager, ADestroyedComponentViewIsDroppedUntold) {
  View A("A");
  auto* object = engine::SceneObject::Create("Panel");
  auto* component = object->AddComponent<ViewComponent>();
  OrderedViewsManager::AddView(&A, 1);
  OrderedViewsManager::AddView(component, 0);
  // Order 0 puts the component at 2, above A, so it is the visible view when its object is
  // destroyed.
  EXPECT_EQ(TakeTold(), (Told{{"A", true}, {"component", true}, {"A", false}}));
  engine::DestroyImmediate(object);
  // From here on the component's memory is gone, so the refresh below has to drop the view without
  // calling it. Its absence from the list shows that it was not told.
  engine::World::Step(0.1f);  // frees the component's memory
  OrderedViewsManager::SetVisibility(false);
  EXPECT_EQ(TakeTold(), (Told{{"A", false}}));
  OrderedViewsManager::SetVisibility(true);
  EXPECT_EQ(TakeTold(), (Told{{"A", true}}));
  EXPECT_EQ(Stack(), "A1");
}
