#pragma once

namespace QEV {

// An overlay that competes for the top of the screen through
// OrderedViewsManager. The view decides what being hidden means.
class IOrderedView {
 public:
  virtual ~IOrderedView() = default;

  // Told whenever the manager (re)computes this view's visibility; the same
  // value may come again.
  virtual void OnVisibilityChanged(bool visible) = 0;
};

}  // namespace QEV
