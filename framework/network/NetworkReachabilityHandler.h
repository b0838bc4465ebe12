/*
 * Gives callers one static entry to the Wi-Fi-only flag and to new network waits, forwarding
 * everything to WaitAllowInternet and keeping no state itself.
 */
#pragma once
// The Wi-Fi-only restriction of downloads and the waits for a usable network.
#include <functional>
#include <memory>
#include <string>

#include "framework/network/WaitAllowInternet.h"

namespace QEV {

class NetworkReachabilityHandler {
 public:
  NetworkReachabilityHandler() = delete;

  static bool isUseWiFiOnly() { return WaitAllowInternet::isUseWiFiOnly; }
  // Running waits read the same flag at each step, so a change also affects them, from their next
  // step on.
  static void SetIsUseWiFiOnly(bool wifiOnly) { WaitAllowInternet::isUseWiFiOnly = wifiOnly; }

  // Without the callbacks the wait ends only on a usable network and shows its panel without
  // asking.
  static std::shared_ptr<WaitAllowInternet> WaitAllowLoading() { return std::make_shared<WaitAllowInternet>(); }
  static std::shared_ptr<WaitAllowInternet> WaitAllowLoading(std::function<bool()> IsStillWaitReachable,
                                                             std::function<bool()> isDisplayDialog) {
    return std::make_shared<WaitAllowInternet>(std::move(IsStillWaitReachable), std::move(isDisplayDialog));
  }
  static std::string LangTextWaitNetworcConnection() { return WaitAllowInternet::LangTextWaitNetworcConnection(); }
};

}  // namespace QEV
