#pragma once
// The platform code the promotion server knows this build by, and the removal
// of games already on the device.
#include <string>
#include <vector>

#include "promotion/promo/PromoItem.h"

namespace PromoPlugin {

class ServiceUtils {
 public:
  ServiceUtils() = delete;

  static inline int platform_override = -1;

  // The override as decimal text when it is 0 or more; else "1" on iOS and
  // "0" on every other platform.
  static std::string GetPlatform();
  static void OverridePlatform(int target) { platform_override = target; }
  // The items without the games installed on the device (null items dropped);
  // all of them when the plugin that knows cannot be asked (logged once).
  static std::vector<PromoItemPtr> FilterPromoSets(const std::vector<PromoItemPtr>& items);
};

}  // namespace PromoPlugin
