#pragma once
// The platform code the promotion server knows this build by, the removal of
// games already on the device, and the check of store aliases from servers.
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
  // The items without the games installed on the device (null items dropped).
  static std::vector<PromoItemPtr> FilterPromoSets(const std::vector<PromoItemPtr>& items);
  // A store alias as stores write them: 2 to 128 letters, digits, ".", "_"
  // or "-". Anything else from a server is not a game to link to.
  static bool IsStoreAlias(const std::string& alias);
};

}  // namespace PromoPlugin
