/*
 * Checks that a scene object placed in OrderedViewsManager is switched on and off by its order,
 * and that it tells the manager's own switching from a change made by other code. Make registers a
 * view by activating it, and View counts its events. The tests then add, disable or destroy a
 * higher view and watch the lower one.
 */
#include "framework/ui/OrderedSceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "foundation/views/OrderedViewsManager.h"

using engine::SceneObject;
using QEV::OrderedSceneObject;
using QEV::OrderedViewsManager;

namespace {

struct View {
  // Not owned, so active() must not be called once the object is destroyed.
  OrderedSceneObject* view = nullptr;
  int shown = 0;
  int hidden = 0;
  bool active() const { return view->gameObject().activeSelf(); }
};

// A view whose order is set before it is first enabled.
void Make(View& v, const std::string& name, int order) {
  SceneObject* object = SceneObject::Create(name);
  object->SetActive(false);
  v.view = object->AddComponent<OrderedSceneObject>();
  v.view->order = order;
  // The listeners hold v by reference, so a View has to outlive the events of its object.
  v.view->OnShown += [&v] { ++v.shown; };
  v.view->OnHide += [&v] { ++v.hidden; };
  object->SetActive(true);
}

// The walk stops at last() and does not rely on a null next(); an empty list is answered first.
bool Registered(const OrderedSceneObject* view) {
  const auto* bottom = OrderedViewsManager::first();
  if (!bottom) return false;
  for (const auto* node = bottom;; node = node->next()) {
    if (node->value() == view) return true;
    if (node == OrderedViewsManager::last()) return false;
  }
}

TEST(OrderedSceneObject, TheManagerShowsAndHidesTheObjectWhichStaysRegistered) {
  View low, high;
  Make(low, "Low", 5);
  EXPECT_EQ(OrderedViewsManager::last()->value(), low.view);
  EXPECT_EQ(low.shown, 1);

  Make(high, "High", 10);
  EXPECT_FALSE(low.active());
  EXPECT_EQ(low.hidden, 1);
  EXPECT_TRUE(Registered(low.view));  // its own deactivation is not a leave

  engine::DestroyImmediate(&high.view->gameObject());
  // The component is gone by now; Registered only compares its address and never reads through it.
  EXPECT_FALSE(Registered(high.view));
  EXPECT_TRUE(low.active());
  EXPECT_EQ(low.shown, 2);
  EXPECT_EQ(OrderedViewsManager::last()->value(), low.view);
}

TEST(OrderedSceneObject, DisabledOrEnabledByOtherCodeItLeavesAndRejoins) {
  View low, high;
  Make(low, "Low", 5);
  Make(high, "High", 10);
  ASSERT_FALSE(low.active());

  high.view->SetEnabled(false);
  EXPECT_FALSE(Registered(high.view));
  EXPECT_TRUE(low.active());

  high.view->SetEnabled(true);
  EXPECT_TRUE(Registered(high.view));
  EXPECT_FALSE(low.active());
  // Hidden once when high was made and again when it rejoined.
  EXPECT_EQ(low.hidden, 2);

  high.view->gameObject().SetActive(false);  // the object, by other code
  EXPECT_FALSE(Registered(high.view));
  EXPECT_TRUE(low.active());
}

TEST(OrderedSceneObject, AThrowingListenerIsLoggedAndTheViewKeepsItsPlace) {
  engine::LogCapture log;
  View low, high;
  Make(low, "Low", 5);
  // Added after Make's own counter, and it throws while the manager is hiding low to make room for
  // high.
  low.view->OnHide += [] { throw std::runtime_error("hide listener broke"); };
  Make(high, "High", 10);
  EXPECT_EQ(log.Count("hide listener broke"), 1);
  EXPECT_FALSE(low.active());
  EXPECT_TRUE(Registered(low.view));

  high.view->SetEnabled(false);
  EXPECT_TRUE(low.active());
  EXPECT_EQ(low.shown, 2);
}

}  // namespace
