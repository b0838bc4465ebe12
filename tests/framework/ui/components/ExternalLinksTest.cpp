/*
 * Follows external links into the ordered view stack. Adding a link wraps the view and enters the
 * wrapper in the stack, where the top entry is told it is visible and a covered one that it is
 * hidden. A static link takes a fixed order beneath the panel used here, while another link goes
 * above what is already there. The component does the same registration when it is enabled and
 * withdraws it when it is disabled. Both managers are reached through static calls, so all these
 * objects share one stack.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "foundation/views/OrderedViewsManager.h"
#include "framework/ui/components/ExternalLinkComponent.h"
#include "framework/ui/components/ExternalLinksManager.h"

using engine::LogCapture;
using engine::SceneObject;
using QEV::ExternalLinkComponent;
using QEV::ExternalLinksManager;
using QEV::IExternalLinkView;
using QEV::IOrderedView;
using QEV::OrderedViewsManager;
using Wrapper = ExternalLinksManager::ExternalLinkOrderedView;

namespace {

struct Panel : IOrderedView {
  // Empty until the stack first calls, so a view that was never told differs from one told to
  // hide.
  std::optional<bool> visible;
  void OnVisibilityChanged(bool v) override { visible = v; }
};

struct LinkView : IExternalLinkView {
  explicit LinkView(bool isStatic_) : isStatic(isStatic_) {}
  bool IsStatic() const override { return isStatic; }
  void Show(bool v) override {
    // Stored before the hook runs, so the state is up to date even if the hook removes this link.
    visible = v;
    if (onShow) onShow(v);
  }
  bool isStatic;
  std::optional<bool> visible;
  std::function<void(bool)> onShow;
};

// The registered order of a view's wrapper, if it is in the stack.
std::optional<int> OrderOf(const IExternalLinkView* view) {
  const Wrapper* wrapper = ExternalLinksManager::Find(view);
  const auto* node = OrderedViewsManager::last();
  if (!wrapper || !node) return std::nullopt;
  // Walks from the top down and compares with the bottom entry before stepping on, so it does not
  // go past the end of the stack.
  for (;; node = node->prev()) {
    if (node->value() == wrapper) return node->order();
    if (node == OrderedViewsManager::first()) return std::nullopt;
  }
}

}  // namespace

TEST(ExternalLinks, AStaticLinkHidesUnderAPanelAndShowsAgainWhenItGoes) {
  Panel panel;
  OrderedViewsManager::AddView(&panel, 0);
  LinkView link(true);
  ExternalLinksManager::AddLink(&link);
  EXPECT_EQ(OrderOf(&link), ExternalLinksManager::static_order);
  // The link is told to hide as soon as it is added, not first shown and then covered.
  EXPECT_EQ(link.visible, false);
  EXPECT_EQ(panel.visible, true);

  OrderedViewsManager::RemoveView(&panel);
  EXPECT_EQ(link.visible, true);

  ExternalLinksManager::DeleteLink(&link);
  EXPECT_EQ(OrderOf(&link), std::nullopt);
  EXPECT_EQ(ExternalLinksManager::Find(&link), nullptr);
  EXPECT_EQ(OrderedViewsManager::last(), nullptr);
}

TEST(ExternalLinks, ALinkThatIsNotStaticGoesOnTopAndLeavesWithoutATrace) {
  Panel panel;
  OrderedViewsManager::AddView(&panel, 0);
  LinkView link(false);
  ExternalLinksManager::AddLink(&link);
  EXPECT_EQ(link.visible, true);
  EXPECT_EQ(panel.visible, false);

  ExternalLinksManager::AddLink(&link);  // again: the same wrapper, still one entry
  const Wrapper* wrapper = ExternalLinksManager::Find(&link);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(OrderedViewsManager::last()->value(), wrapper);
  // The panel directly below the wrapper proves that the second AddLink put no other entry between
  // them.
  EXPECT_EQ(OrderedViewsManager::last()->prev()->value(), &panel);

  ExternalLinksManager::DeleteLink(&link);
  EXPECT_EQ(panel.visible, true);
  EXPECT_EQ(OrderedViewsManager::last()->value(), &panel);
  EXPECT_EQ(OrderedViewsManager::first(), OrderedViewsManager::last());
}

TEST(ExternalLinks, NullViewsAreLoggedAndUnknownOnesIgnored) {
  LogCapture log;
  ExternalLinksManager::AddLink(nullptr);
  ExternalLinksManager::DeleteLink(nullptr);
  LinkView stranger(false);
  ExternalLinksManager::DeleteLink(&stranger);
  EXPECT_EQ(log.Count("ExternalLink Views: You trying add is NULL"), 1);
  EXPECT_EQ(log.Count("ExternalLink Views: You trying delete is NULL"), 1);
  // Two problems in total, one for each null call, so deleting the unknown view logged nothing.
  EXPECT_EQ(log.Problems().size(), 2u);
  EXPECT_EQ(OrderedViewsManager::last(), nullptr);
}

TEST(ExternalLinks, WrappersOfTheSameViewAreEqualAndHashAlike) {
  // Both views have the same contents, so the inequality below shows that wrappers compare the
  // view's address.
  LinkView a(false), b(false);
  const Wrapper wa(&a), wa2(&a), wb(&b);
  EXPECT_TRUE(wa == wa2);
  EXPECT_FALSE(wa == wb);
  // The hash is that of the view's address plus a fixed number, so two wrappers of one view land
  // in the same bucket.
  EXPECT_EQ(std::hash<Wrapper>{}(wa), std::hash<const IExternalLinkView*>{}(&a) + 555324344u);
  EXPECT_EQ(wa.hash(), wa2.hash());
}

TEST(ExternalLinks, AViewMayDeleteItsLinkWhileItIsTold) {
  LinkView link(false);
  // Re-entrant case: AddView below tells the link to hide, and this hook then deletes the link
  // while AddView is still running. The stack must cope with an entry that leaves during its own
  // notification.
  link.onShow = [&](bool visible) {
    if (!visible) ExternalLinksManager::DeleteLink(&link);
  };
  ExternalLinksManager::AddLink(&link);
  Panel panel;
  OrderedViewsManager::AddView(&panel, 0);  // hides the link, which leaves
  EXPECT_EQ(ExternalLinksManager::Find(&link), nullptr);
  EXPECT_EQ(OrderedViewsManager::first()->value(), &panel);
  EXPECT_EQ(OrderedViewsManager::first(), OrderedViewsManager::last());
  OrderedViewsManager::RemoveView(&panel);
  EXPECT_EQ(OrderedViewsManager::last(), nullptr);
}

TEST(ExternalLinkComponent, RegistersWhileEnabledAndRaisesItsShowAndHideEvents) {
  Panel panel;
  OrderedViewsManager::AddView(&panel, 0);

  SceneObject* object = SceneObject::Create("Badge");
  // Inactive while it is being set up, because registration on activation reads is_static and
  // raises the hide event at once. Listeners added later would miss that event.
  object->SetActive(false);
  auto* badge = object->AddComponent<ExternalLinkComponent>();
  badge->is_static = true;
  std::vector<bool> shown;
  badge->OnExternalLinkShow += [&] { shown.push_back(true); };
  badge->OnExternalLinkHide += [&] { shown.push_back(false); };
  EXPECT_EQ(ExternalLinksManager::Find(badge), nullptr);

  object->SetActive(true);
  EXPECT_EQ(OrderOf(badge), ExternalLinksManager::static_order);
  EXPECT_EQ(shown, std::vector<bool>{false}) << "under the panel";
  OrderedViewsManager::RemoveView(&panel);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));

  badge->SetEnabled(false);
  EXPECT_EQ(ExternalLinksManager::Find(badge), nullptr);
  // The component is still disabled here, so an explicit call registers the link regardless of the
  // enabled state.
  badge->CreateLink();  // bound in the scene: same as enabling
  EXPECT_EQ(OrderOf(badge), ExternalLinksManager::static_order);
  badge->DestroyLink();
  EXPECT_EQ(ExternalLinksManager::Find(badge), nullptr);

  badge->SetEnabled(true);
  ASSERT_NE(ExternalLinksManager::Find(badge), nullptr);
  // Destruction has to pass through the disable step, or the stack would keep a pointer to a
  // component that is gone.
  engine::World::DestroyImmediate(object);  // disabled on the way out
  EXPECT_EQ(OrderedViewsManager::last(), nullptr);
}
