#pragma once
// A scene component that follows the small banner's screen area: it is told
// the banner's size in pixels and its anchor whenever the banner is enabled,
// shown, hidden or refreshed, and once when it becomes enabled.
#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"
#include "foundation/ads/AdType.h"

namespace QEV::ADS::Core {

class BannerListener : public engine::Component {
 public:
  // `size_px` is zero while no banner is on screen; `anchor` in screen fractions.
  virtual void BannerUpdated(engine::Vector2 size_px, engine::Vector2 anchor);
  void UpdateBannerPanel();

  // Top (y 1) or bottom (y 0), left, centre or right; (0, 0) for any other value.
  static engine::Vector2 GetAnchor(AdPosition pos);
  // The banner's area in pixels, never negative: the adaptive and smart
  // sizes are first resolved to the size that the banner really takes.
  static engine::Vector2 GetBannerSizeInPX();
  // Adaptive: the screen's width by the standard height; Smart: 320 x 50.
  static AdSize ResolveSize(AdSize size);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AdsEnabled(AdType type, bool enabled);
  void BannerShown(bool shown);
  void BannerHidden();
  void BannerRefreshed(AdPosition pos, AdSize size);
};

}  // namespace QEV::ADS::Core
