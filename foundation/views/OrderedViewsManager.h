#pragma once
// One stack of overlay views ordered by a number: only the views of the
// highest order are visible, every other view is told it is hidden, and a
// global switch hides them all while a full-screen ad is up.
//
// Orders in use: 0 asks for a place on top of everything; the small banner
// registers with the smallest int so that any other view hides it.
//
// Views are compared by address. A view that is an engine object and is
// destroyed without removing itself is dropped untold when next met, so the
// manager never calls into a freed object.
//
// Main thread only. Views may add or remove views (themselves included)
// while being told.
#include "engine/core/Object.h"
#include "foundation/views/IOrderedView.h"

namespace QEV {

class OrderedViewsManager {
 public:
  OrderedViewsManager() = delete;

  // One registered view in a circular doubly linked ring. Going `prev` from
  // `last` walks from the top to the bottom (`first`, whose `prev` is `last`).
  // Orders never decrease from `first` to `last`; among equal orders the later
  // insertion is higher.
  class ViewNode {
   public:
    int order() const { return order_; }
    IOrderedView* value() const { return value_; }
    const ViewNode* prev() const { return prev_; }
    const ViewNode* next() const { return next_; }

   private:
    friend class OrderedViewsManager;
    ViewNode(int order, IOrderedView* value);

    int order_;
    IOrderedView* value_;
    ViewNode* prev_ = this;
    ViewNode* next_ = this;
    // Set when the view is an engine object, whose death drops the node.
    engine::Ref<engine::Object> object_;
    bool isObject_ = false;
    // Once unlinked, the node stays readable until no walk can still reach
    // it; `below_` leads a walk on to the node that was under it.
    bool linked_ = true;
    ViewNode* below_ = nullptr;
  };

  // Registers `view` or moves it to `order` (0: on top of everything; -1
  // counts as 1). A null view is an error in the log.
  static void AddView(IOrderedView* view, int order = 0);
  // Unlinks the highest node of `view`; when it was on top, the group below
  // becomes visible. The removed view is not told. A null view is an error.
  static void RemoveView(IOrderedView* view);
  // Shows (the top group) or hides every view; nothing when unchanged.
  static void SetVisibility(bool visible);
  // Tells the views their visibility from the top down. A simple refresh
  // stops after the group right below the top one.
  static void Refresh(bool simple = false);

  static bool global_visible();
  // The top node, or null when no view is registered.
  static const ViewNode* last();
  // The bottom node, or null when no view is registered.
  static const ViewNode* first();

 private:
  static ViewNode* First();
  static ViewNode* MakeNode(int order, IOrderedView* view);
  static void InsertAbove(ViewNode* at, ViewNode* node);
  static void InsertBelowBottom(ViewNode* node);
  // Unlinks the node and gives whether it was the top one.
  static bool Unlink(ViewNode* node);
  static bool IsDead(const ViewNode* node);
  // Unlinks destroyed views; refreshes when the top one was among them.
  static void DropDead();
  // Tells one view. A view that throws (or whose object died) is unlinked;
  // with `refreshIfTop` the new top group is then refreshed.
  static void Tell(ViewNode* node, bool visible, bool refreshIfTop);
  static void Walk(bool simple);
  static void ReleaseUnlinked();

  class WalkGuard;
};

}  // namespace QEV
