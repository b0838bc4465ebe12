#pragma once
// Binds the banner lifecycle to the small banner of AdsInterop. Each one
// registers itself with AdsManager when made and takes the place of the
// lifecycle registered before it.
#include <string>

#include "ads/core/BaseBannerLifecycle.h"

namespace QEV::ADS::Core {

class SmallBannerAdLifecycle : public BaseBannerLifecycle {
 public:
  SmallBannerAdLifecycle();
  ~SmallBannerAdLifecycle() override;

  // A Smart size becomes the standard 320 x 50; a change goes to the back end.
  bool RefreshSettings(AdPosition pos, AdSize size) override;

 protected:
  bool InternalShow() override;
  void InternalHide() override;
  // Only the registered lifecycle, and only while the back end runs the small banner.
  bool IsInternalEnabled() override;
  bool IsVisibleOnScene(const std::string& scene) override;
};

}  // namespace QEV::ADS::Core
