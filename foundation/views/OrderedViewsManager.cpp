#include "foundation/views/OrderedViewsManager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/utils/Utils.h"

namespace QEV {
namespace {

using ViewNode = OrderedViewsManager::ViewNode;

struct State {
  bool globalVisible = true;
  ViewNode* last = nullptr;
  // Every node still linked, and unlinked ones while a walk may reach them.
  std::vector<std::unique_ptr<ViewNode>> nodes;
  int walks = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

// Views run code while being told and may change the ring; nodes unlinked
// meanwhile are freed only when the outermost walk is over.
class OrderedViewsManager::WalkGuard {
 public:
  WalkGuard() { ++S().walks; }
  ~WalkGuard() {
    if (--S().walks == 0) ReleaseUnlinked();
  }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;
};

OrderedViewsManager::ViewNode::ViewNode(int order, IOrderedView* value) : order_(order), value_(value) {
  if (auto* object = dynamic_cast<engine::Object*>(value)) {
    object_ = engine::Ref<engine::Object>(object);
    isObject_ = true;
  }
}

bool OrderedViewsManager::global_visible() { return S().globalVisible; }
const OrderedViewsManager::ViewNode* OrderedViewsManager::last() { return S().last; }
const OrderedViewsManager::ViewNode* OrderedViewsManager::first() { return First(); }
OrderedViewsManager::ViewNode* OrderedViewsManager::First() { return S().last ? S().last->next_ : nullptr; }

OrderedViewsManager::ViewNode* OrderedViewsManager::MakeNode(int order, IOrderedView* view) {
  S().nodes.push_back(std::unique_ptr<ViewNode>(new ViewNode(order, view)));
  return S().nodes.back().get();
}

void OrderedViewsManager::InsertAbove(ViewNode* at, ViewNode* node) {
  node->prev_ = at;
  node->next_ = at->next_;
  at->next_->prev_ = node;
  at->next_ = node;
  if (at == S().last) S().last = node;
}

void OrderedViewsManager::InsertBelowBottom(ViewNode* node) {
  ViewNode* bottom = First();
  node->next_ = bottom;
  node->prev_ = S().last;
  S().last->next_ = node;
  bottom->prev_ = node;
}

bool OrderedViewsManager::Unlink(ViewNode* node) {
  State& s = S();
  const bool wasTop = node == s.last;
  node->below_ = node == First() ? nullptr : node->prev_;
  if (node->next_ == node) {
    s.last = nullptr;
  } else {
    node->prev_->next_ = node->next_;
    node->next_->prev_ = node->prev_;
    if (wasTop) s.last = node->prev_;
  }
  node->linked_ = false;
  if (s.walks == 0) ReleaseUnlinked();
  return wasTop;
}

void OrderedViewsManager::ReleaseUnlinked() {
  std::erase_if(S().nodes, [](const std::unique_ptr<ViewNode>& node) { return !node->linked_; });
}

bool OrderedViewsManager::IsDead(const ViewNode* node) { return node->isObject_ && !node->object_.alive(); }

void OrderedViewsManager::DropDead() {
  std::vector<ViewNode*> dead;
  for (const auto& node : S().nodes)
    if (node->linked_ && IsDead(node.get())) dead.push_back(node.get());
  bool topDropped = false;
  for (ViewNode* node : dead) topDropped = Unlink(node) || topDropped;
  if (topDropped) Refresh(true);
}

void OrderedViewsManager::AddView(IOrderedView* view, int order) {
  if (!view) {
    engine::Log::Error("Ordered Views: You trying add is NULL");
    return;
  }
  State& s = S();
  // A pass per re-order: unlinking a top node refreshes, and the views told
  // may change the stack before the view is placed again.
  while (true) {
    DropDead();
    if (!s.last) {
      ViewNode* node = MakeNode(order == 0 || order == -1 ? 1 : order, view);
      s.last = node;
      Refresh(false);
      return;
    }
    const int top = s.last->order_;
    // Saturates: a top already at the largest int is shared, not wrapped.
    const int effective = order == -1 ? 1 : order == 0 ? (top == INT_MAX ? INT_MAX : top + 1) : order;

    ViewNode* insertAt = nullptr;
    ViewNode* found = nullptr;
    for (ViewNode* node = s.last;; node = node->prev_) {
      if (node->value_ == view) {
        found = node;
        break;
      }
      if (!insertAt && node->order_ <= effective) insertAt = node;
      if (node == First()) break;
    }

    if (found) {
      if (found->order_ == effective) return;
      if (order == 0 && found->order_ == top) return;  // already in the top group
      if (Unlink(found)) Refresh(true);
      continue;
    }

    ViewNode* node = MakeNode(effective, view);
    if (insertAt) {
      InsertAbove(insertAt, node);
    } else {
      InsertBelowBottom(node);
    }
    if (node == s.last) {
      Refresh(true);
    } else {
      Tell(node, false, true);
    }
    return;
  }
}

void OrderedViewsManager::RemoveView(IOrderedView* view) {
  if (!view) {
    engine::Log::Error("Ordered Views: You trying remove is NULL");
    return;
  }
  DropDead();
  State& s = S();
  if (!s.last) return;
  for (ViewNode* node = s.last;; node = node->prev_) {
    if (node->value_ == view) {
      if (Unlink(node)) Refresh(true);
      return;
    }
    if (node == First()) return;
  }
}

void OrderedViewsManager::SetVisibility(bool visible) {
  if (visible == S().globalVisible) return;
  S().globalVisible = visible;
  Refresh(false);
}

void OrderedViewsManager::Refresh(bool simple) {
  if (!S().last) return;
  WalkGuard guard;
  Walk(simple);
}

void OrderedViewsManager::Walk(bool simple) {
  State& s = S();
  ViewNode* node = s.last;
  std::optional<int> hiddenGroup;  // the order of the group right below the top
  while (node) {
    // The top is read afresh: the views told so far may have changed it.
    if (node == s.last) hiddenGroup.reset();
    const bool visible = s.globalVisible && node->order_ == s.last->order_;
    if (simple && s.globalVisible && !visible) {
      if (!hiddenGroup) {
        hiddenGroup = node->order_;
      } else if (node->order_ != *hiddenGroup) {
        break;
      }
    }
    // A dropped top needs no refresh of its own: this walk goes on from the
    // node below it, which is then the top.
    ViewNode* below = node == First() ? nullptr : node->prev_;
    Tell(node, visible, false);
    // Views told meanwhile may have unlinked it: the first node still linked
    // on the way down is where the walk goes on.
    node = below;
    while (node && !node->linked_) node = node->below_;
  }
}

void OrderedViewsManager::Tell(ViewNode* node, bool visible, bool refreshIfTop) {
  WalkGuard guard;
  bool drop = IsDead(node);
  if (!drop) {
    try {
      node->value_->OnVisibilityChanged(visible);
    } catch (const std::exception& e) {
      Utils::LogException(e, "Ordered View");
      drop = true;
    } catch (...) {
      engine::Log::Error("Ordered View a view failed with an unknown exception");
      drop = true;
    }
  }
  // The view may have removed itself before throwing.
  if (drop && node->linked_ && Unlink(node) && refreshIfTop) Refresh(true);
}

}  // namespace QEV
