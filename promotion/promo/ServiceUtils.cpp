/*
 * Supplies the platform code for the promotion request and strips installed games from a set. The
 * filter works on a new list and leaves the caller's vector unchanged.
 */
#include "promotion/promo/ServiceUtils.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "foundation/android/NativeUtils.h"

namespace PromoPlugin {

std::string ServiceUtils::GetPlatform() {
  if (platform_override >= 0) return std::to_string(platform_override);
  return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? "1" : "0";
}

std::vector<PromoItemPtr> ServiceUtils::FilterPromoSets(const std::vector<PromoItemPtr>& items) {
  std::vector<PromoItemPtr> list;
  for (const PromoItemPtr& item : items)
    if (item) list.push_back(item);
  // Nulls are gone by now, so position i here is position i in `list`, which the returned indexes
  // rely on.
  std::vector<std::string> aliases;
  for (const PromoItemPtr& item : list) aliases.push_back(item->app_alias);
  std::vector<int> installed;
  try {
    installed = QEV::NativeUtils::FilterInstalledAppsIndexes(aliases);
  } catch (const std::exception& e) {
    // Without the plugin nothing is known to be installed: no filter, and the
    // set is still used and refreshed. Said once a run.
    static bool logged = false;
    if (!logged) engine::Log::Warning(std::string("FilterInstalledApps: no filter, the plugin failed: ") + e.what());
    logged = true;
  }
  // Goes from the back so that an erase does not shift positions still to come; this needs
  // ascending indexes. For 1 and 3, erasing 1 first would make 3 hit the game that was at 4.
  for (auto it = installed.rbegin(); it != installed.rend(); ++it) {
    if (*it < 0 || static_cast<size_t>(*it) >= list.size()) {
      engine::Log::Error("FilterInstalledApps bundle out of range " + std::to_string(*it));
      continue;
    }
    list.erase(list.begin() + *it);
  }
  return list;
}

}  // namespace PromoPlugin
