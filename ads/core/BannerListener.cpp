/*
 * Every event handler here ends in UpdateBannerPanel, which reads the banner's current pixel size
 * and position from AdsManager and passes them to the virtual BannerUpdated. The events act only
 * as triggers: a handler ignores the values it receives, apart from the ad type in AdsEnabled. A
 * subclass therefore overrides BannerUpdated alone, since the base version does nothing.
 */
#include "ads/core/BannerListener.h"

#include <algorithm>
#include <cmath>

#include "ads/core/AdsManager.h"
#include "engine/core/Screen.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/android/NativeUtils.h"

namespace QEV::ADS::Core {

void BannerListener::BannerUpdated(engine::Vector2, engine::Vector2) {}

void BannerListener::OnEnable() {
  // Runs before the subscriptions, so a subclass gets the present state at once and need not wait
  // for the next event.
  UpdateBannerPanel();
  AdsInterop::OnAdsEnabled().Add({this, &BannerListener::AdsEnabled});
  AdsInterop::OnHideBannerAd.Add({this, &BannerListener::BannerHidden});
  AdsInterop::OnShowBannerAd.Add({this, &BannerListener::BannerShown});
  AdsInterop::OnRefreshBannerAd.Add({this, &BannerListener::BannerRefreshed});
}

void BannerListener::OnDisable() {
  // Each pair must match one added in OnEnable; a handler added there but not removed here would
  // stay subscribed after the component is disabled.
  AdsInterop::OnAdsEnabled().Remove({this, &BannerListener::AdsEnabled});
  AdsInterop::OnHideBannerAd.Remove({this, &BannerListener::BannerHidden});
  AdsInterop::OnShowBannerAd.Remove({this, &BannerListener::BannerShown});
  AdsInterop::OnRefreshBannerAd.Remove({this, &BannerListener::BannerRefreshed});
}

void BannerListener::AdsEnabled(AdType type, bool) {
  if (type == AdType::Small) UpdateBannerPanel();
}
void BannerListener::BannerShown(bool) { UpdateBannerPanel(); }
void BannerListener::BannerHidden() { UpdateBannerPanel(); }
void BannerListener::BannerRefreshed(AdPosition, AdSize) { UpdateBannerPanel(); }

void BannerListener::UpdateBannerPanel() { BannerUpdated(GetBannerSizeInPX(), GetAnchor(AdsManager::GetAdPos())); }

engine::Vector2 BannerListener::GetAnchor(AdPosition pos) {
  switch (pos) {
    case AdPosition::Top_Centered: return {0.5f, 1.0f};
    case AdPosition::Top_Left: return {0.0f, 1.0f};
    case AdPosition::Top_Right: return {1.0f, 1.0f};
    case AdPosition::Bottom_Centered: return {0.5f, 0.0f};
    case AdPosition::Bottom_Left: return {0.0f, 0.0f};
    case AdPosition::Bottom_Right: return {1.0f, 0.0f};
    default: return {0.0f, 0.0f};
  }
}

AdSize BannerListener::ResolveSize(AdSize size) {
  if (size == AdSize::Smart_banner) return AdSize::Standard_banner_320x50;
  if (size == AdSize::Adaptive_banner) {
    // Turns the screen width into dp: 1080 pixels at 3 pixels per dp give a width of 360. A
    // density of zero or less gives width 0 instead of a division by zero.
    const float pixels_per_dp = NativeUtils::ConvertDpToPixel(1.0f);
    const int width = pixels_per_dp > 0 ? static_cast<int>(std::lround(engine::Screen::width() / pixels_per_dp)) : 0;
    return {width, AdSize::Standard_banner_320x50.h};
  }
  // Each side is clamped on its own, so -1 x 50 becomes 0 x 50.
  return {std::max(size.w, 0), std::max(size.h, 0)};
}

engine::Vector2 BannerListener::GetBannerSizeInPX() { return AdsManager::GetBannerSizeInPX(); }

}  // namespace QEV::ADS::Core
