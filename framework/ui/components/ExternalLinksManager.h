#pragma once
// Puts external-link views into the ordered overlay views: each view is
// wrapped once, and the wrapper passes its visibility on to the view.
//
// A view that is an engine object and dies without being deleted is never
// called again; its wrapper is dropped at the next AddLink or DeleteLink.
// Main thread only.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "foundation/views/IOrderedView.h"
#include "framework/ui/components/IExternalLinkView.h"

namespace QEV {

class ExternalLinksManager {
 public:
  ExternalLinksManager() = delete;

  static constexpr int static_order = -1000;
  static constexpr int dynamic_order = 0;

  class ExternalLinkOrderedView final : public IOrderedView,
                                        public std::enable_shared_from_this<ExternalLinkOrderedView> {
   public:
    explicit ExternalLinkOrderedView(IExternalLinkView* view_);

    IExternalLinkView* view = nullptr;

    void OnVisibilityChanged(bool visible) override;
    // The view is an engine object that was destroyed.
    bool ViewDied() const { return isObject_ && !object_.alive(); }

    // Wrappers of the same view are equal.
    bool operator==(const ExternalLinkOrderedView& other) const { return view == other.view; }
    std::size_t hash() const { return std::hash<const IExternalLinkView*>{}(view) + 555324344u; }

   private:
    engine::Ref<engine::Object> object_;
    bool isObject_ = false;
  };

  // Registers the view at order -1000 when static, else on top (0). A view
  // already registered keeps its wrapper and only moves. Null is an error.
  static void AddLink(IExternalLinkView* view);
  // Removes the view's wrapper. Null is an error; an unknown view is ignored.
  static void DeleteLink(IExternalLinkView* view);
  // The wrapper registered for `view`, or null.
  static const ExternalLinkOrderedView* Find(const IExternalLinkView* view);

 private:
  static void DropDead();
};

}  // namespace QEV

template <>
struct std::hash<QEV::ExternalLinksManager::ExternalLinkOrderedView> {
  std::size_t operator()(const QEV::ExternalLinksManager::ExternalLinkOrderedView& wrapper) const noexcept {
    return wrapper.hash();
  }
};
