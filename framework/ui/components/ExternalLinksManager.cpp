#include "framework/ui/components/ExternalLinksManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/views/OrderedViewsManager.h"

namespace QEV {
namespace {

using Wrapper = ExternalLinksManager::ExternalLinkOrderedView;

std::vector<std::shared_ptr<Wrapper>>& Wrappers() {
  static std::vector<std::shared_ptr<Wrapper>> wrappers;
  return wrappers;
}

std::shared_ptr<Wrapper> FindWrapper(const IExternalLinkView* view) {
  for (const auto& wrapper : Wrappers())
    if (wrapper->view == view) return wrapper;
  return nullptr;
}

// Out of the list first, then out of the stack: the views told meanwhile may
// add or delete links. The caller's copy keeps the wrapper alive until then.
void Unregister(const std::shared_ptr<Wrapper>& wrapper) {
  std::erase(Wrappers(), wrapper);
  OrderedViewsManager::RemoveView(wrapper.get());
}

}  // namespace

ExternalLinksManager::ExternalLinkOrderedView::ExternalLinkOrderedView(IExternalLinkView* view_) : view(view_) {
  if (auto* object = dynamic_cast<engine::Object*>(view_)) {
    object_ = engine::Ref<engine::Object>(object);
    isObject_ = true;
  }
}

void ExternalLinksManager::ExternalLinkOrderedView::OnVisibilityChanged(bool visible) {
  if (!view || ViewDied()) return;
  // The view may delete its own link while it shows or hides.
  auto keepAlive = shared_from_this();
  view->Show(visible);
}

void ExternalLinksManager::AddLink(IExternalLinkView* view) {
  if (!view) {
    engine::Log::Error("ExternalLink Views: You trying add is NULL");
    return;
  }
  DropDead();
  auto wrapper = FindWrapper(view);
  if (!wrapper) {
    wrapper = std::make_shared<Wrapper>(view);
    Wrappers().push_back(wrapper);
  }
  OrderedViewsManager::AddView(wrapper.get(), view->IsStatic() ? static_order : dynamic_order);
  // Deleted by a view told meanwhile: the stack must not keep a wrapper that
  // is about to be freed.
  if (FindWrapper(view) != wrapper) OrderedViewsManager::RemoveView(wrapper.get());
}

void ExternalLinksManager::DeleteLink(IExternalLinkView* view) {
  if (!view) {
    engine::Log::Error("ExternalLink Views: You trying delete is NULL");
    return;
  }
  DropDead();
  if (auto wrapper = FindWrapper(view)) Unregister(wrapper);
}

const ExternalLinksManager::ExternalLinkOrderedView* ExternalLinksManager::Find(const IExternalLinkView* view) {
  return FindWrapper(view).get();
}

void ExternalLinksManager::DropDead() {
  std::vector<std::shared_ptr<Wrapper>> dead;
  for (const auto& wrapper : Wrappers())
    if (wrapper->ViewDied()) dead.push_back(wrapper);
  for (const auto& wrapper : dead) Unregister(wrapper);
}

}  // namespace QEV
