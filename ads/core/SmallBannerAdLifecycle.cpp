/*
 * Hands AdsManager a factory while static objects are initialised, and passes the small banner's
 * show, hide and refresh on to AdsInterop. The constructor detaches the previously registered
 * lifecycle from fade callbacks and view refreshes before it takes over both roles. After that
 * IsInternalEnabled is false for the replaced one, since it compares itself with the registered
 * pointer.
 */
#include "ads/core/SmallBannerAdLifecycle.h"

#include <memory>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/fade/ServiceFade.h"
#include "foundation/views/OrderedViewsManager.h"

namespace QEV::ADS::Core {
namespace {

// The plain lifecycle that AdsManager makes for itself at its set-up.
const bool kDefaultFactory = [] {
  AdsManager::SetDefaultSmallBannerFactory(
      []() -> std::unique_ptr<ISmallBannerAdLifecycle> { return std::make_unique<SmallBannerAdLifecycle>(); });
  return true;
}();

}  // namespace

SmallBannerAdLifecycle::SmallBannerAdLifecycle() : BaseBannerLifecycle(AdsSettings::GetDefaultBannerSize()) {
  // Must come before the registration below, after which AdsManager no longer returns the previous
  // lifecycle.
  if (ISmallBannerAdLifecycle* previous = AdsManager::smallBannerLifecycle()) {
    if (auto* receiver = dynamic_cast<IFadeCallbackReceiver*>(previous)) ServiceFade::RemoveReceiver(receiver);
    // The old lifecycle must not show the banner again when the views refresh.
    if (auto* view = dynamic_cast<IOrderedView*>(previous)) OrderedViewsManager::RemoveView(view);
  }
  AdsManager::RegisterSmallBannerLifecycle(this);
  ServiceFade::AddReceiver(this);
  Log(" with system linked");
}

SmallBannerAdLifecycle::~SmallBannerAdLifecycle() {
  if (!IsExiting()) AdsManager::UnregisterSmallBannerLifecycle(this);
}

bool SmallBannerAdLifecycle::RefreshSettings(AdPosition pos, AdSize new_size) {
  // Replaced before the base call, so that the base class and AdsInterop both get 320 x 50.
  if (new_size == AdSize::Smart_banner) new_size = AdSize::Standard_banner_320x50;
  if (!BaseBannerLifecycle::RefreshSettings(pos, new_size)) return false;
  AdsInterop::RefreshBannerAd(pos, new_size);
  return true;
}

bool SmallBannerAdLifecycle::InternalShow() { return AdsInterop::ShowAd(AdType::Small); }

void SmallBannerAdLifecycle::InternalHide() { AdsInterop::HideAd(AdType::Small); }

bool SmallBannerAdLifecycle::IsInternalEnabled() {
  return AdsManager::smallBannerLifecycle() == this && AdsManager::IsAdsProcessing(AdType::Small);
}

// The scene name plays no part: the banner counts as visible everywhere.
bool SmallBannerAdLifecycle::IsVisibleOnScene(const std::string&) { return true; }

}  // namespace QEV::ADS::Core
