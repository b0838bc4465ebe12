/*
 * Decides whether the home-ads chest may interrupt a scene switch. The launch intent seeds a
 * process-wide flag, and an offer constructed while that flag stands is forced. Forcing bypasses
 * the scene list and the base class's own test, but the conditions on the platform, ads and
 * children's games still hold.
 */
#include "promotion/homeads/HomeAdsBaseOffer.h"

#include <limits>
#include <optional>

#include "ads/core/AdsManager.h"
#include "engine/platform/Application.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/android/NativeNotifications.h"
#include "promotion/popular/HomeChildrenAdsData.h"

namespace QEV::PopularNotify {
namespace {

// The initialiser runs at the first call only, so the analytics event is logged at most once per
// process. The setter comes through here too, so the intent is read even when the first use is a
// write.
bool& NextShowByOpenNotify() {
  static bool value = [] {
    const bool byNotification = HomeAdsBaseOffer::LaunchedByPromotionNotification();
    if (byNotification) AnalyticsManager::Log(AnalyticsEvents::Notification, "Open game by Push ads");
    return byNotification;
  }();
  return value;
}

}  // namespace

bool HomeAdsBaseOffer::nextShowByOpenNotify() { return NextShowByOpenNotify(); }

void HomeAdsBaseOffer::nextShowByOpenNotify(bool value) { NextShowByOpenNotify() = value; }

bool HomeAdsBaseOffer::LaunchedByPromotionNotification() {
  const std::optional<std::string> intent = NativeNotifications::GetLaunchIntent();
  return intent && *intent == ACTION_OPEN_NOTIFY;
}

HomeAdsBaseOffer::HomeAdsBaseOffer(bool is_force_show) {
  field_force_show = is_force_show || nextShowByOpenNotify();
}

void HomeAdsBaseOffer::is_force_show(bool value) {
  field_force_show = value;
  // The lowest float is -max(); min() would be the smallest positive normal value.
  if (value) last_show_time = -std::numeric_limits<float>::max();
}

bool HomeAdsBaseOffer::IsValid() { return field_force_show || !ScenesList().empty(); }

bool HomeAdsBaseOffer::IsEmpty() {
  if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) return true;
  return IsInvalidOfferScene(OfferScene());
}

bool HomeAdsBaseOffer::CanBeShown(const std::string& current_scene) {
  return AdsManager::IsAdsEnabled(AdTypeFlags::Interstitial) &&
         (field_force_show || SceneOfferBase::CanBeShown(current_scene)) && HomeChildrenAdsData::isChildrenGame();
}

OfferReply HomeAdsBaseOffer::OnClose() {
  SceneOfferBase::OnClose();
  // Cleared on closing, so one forcing does not carry over to later switches.
  field_force_show = false;
  if (HomeChildrenAdsData::isChildrenGame()) return OfferReply::Skipped;
  return AdsManager::ShowInterstitial(true) ? OfferReply::ShowWithAds : OfferReply::Skipped;
}

}  // namespace QEV::PopularNotify
