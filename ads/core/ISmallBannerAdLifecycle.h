#pragma once
// What AdsManager needs of the small banner's lifecycle. The lifecycle itself
// lives above this file; it registers itself with
// AdsManager::RegisterSmallBannerLifecycle when constructed.
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"

namespace QEV {

class ISmallBannerAdLifecycle {
 public:
  virtual ~ISmallBannerAdLifecycle() = default;
  // A 0 x 0 size leaves the size unchanged.
  virtual void Refresh(AdPosition pos, AdSize size) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void RefreshForCurrentScene() = 0;
  // Visible now.
  virtual bool IsVisible() const = 0;
  virtual AdPosition position() const = 0;
  // The one-shot override size when one is set, else the size.
  virtual AdSize GetSize() const = 0;
};

}  // namespace QEV
