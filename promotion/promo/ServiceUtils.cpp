#include "promotion/promo/ServiceUtils.h"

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
  std::vector<std::string> aliases;
  for (const PromoItemPtr& item : list) aliases.push_back(item->app_alias);
  const std::vector<int> installed = QEV::NativeUtils::FilterInstalledAppsIndexes(aliases);
  for (auto it = installed.rbegin(); it != installed.rend(); ++it) {
    if (*it < 0 || static_cast<size_t>(*it) >= list.size()) {
      engine::Log::Error("FilterInstalledApps bundle out of range " + std::to_string(*it));
      continue;
    }
    list.erase(list.begin() + *it);
  }
  return list;
}

bool ServiceUtils::IsStoreAlias(const std::string& alias) {
  if (alias.size() < 2 || alias.size() > 128) return false;
  for (const char c : alias) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace PromoPlugin
