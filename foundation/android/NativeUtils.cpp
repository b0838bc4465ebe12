/*
 * Asks the Java side for pixel sizes, installed apps and the API level on an Android device, and
 * elsewhere computes a value or gives an empty or -1 result. Each call makes its own JavaClass and
 * nothing is cached, so the order of calls does not matter. On iOS, GetSystemVersion turns an
 * exception from GetIOSVersion into -1.
 */
#include "foundation/android/NativeUtils.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "engine/android/JavaClass.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "foundation/android/AndroidPlatform.h"
#include "foundation/utils/Utils.h"

namespace QEV {

float NativeUtils::ConvertDpToPixel(float dp) {
  if (IsAndroidPlayer()) return engine::android::JavaClass(kNativeClass).CallStatic<float>("convertDpToPixel", dp);
  // At 320 dpi, 10 dp gives 320 / 160 * 10 = 20 pixels.
  return engine::Screen::dpi() / 160.0f * dp;
}

std::vector<int> NativeUtils::FilterInstalledAppsIndexes(const std::vector<std::string>& bundle_ids) {
  if (!IsAndroidPlayer()) return {};
  std::string joined;
  // All ids travel in one string, each ended by a newline, the last one too.
  for (const std::string& id : bundle_ids) joined += id + "\n";
  std::vector<int> indexes = engine::android::JavaClass(kNativeClass)
                                 .CallStatic<std::vector<int32_t>>("filterInstalledApps", std::move(joined));
  // Callers remove items by these indexes: one outside the list or listed
  // twice would remove the wrong item.
  std::sort(indexes.begin(), indexes.end());
  // std::unique drops only equal neighbours and so relies on the sort: 3, 1, 3 becomes 1, 3, 3 and
  // then 1, 3.
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  // With three ids, -1 and 3 are dropped while 0 to 2 stay.
  std::erase_if(indexes, [&](int i) { return i < 0 || static_cast<size_t>(i) >= bundle_ids.size(); });
  return indexes;
}

float NativeUtils::GetSystemVersion() {
  if (IsAndroidPlayer())
    return static_cast<float>(engine::android::JavaClass(kVersionClass).GetStatic<int32_t>("SDK_INT"));
  if (IsIOSPlayer()) {
    try {
      return GetIOSVersion();
    } catch (const std::exception& e) {
      Utils::LogException(e, "iOS.Device.systemVersion:");
      return -1;
    }
  }
  return -1;
}

float NativeUtils::GetIOSVersion() {
  const std::string version = engine::Application::systemVersion();
  std::string reduced;
  int parts = 0;
  size_t start = 0;
  // Empty parts are skipped without being counted, so "14..4" also gives "14.4". In "15" no dot is
  // found, the part runs to the end, and start moves past the size, which ends the loop.
  while (start <= version.size() && parts < 2) {
    size_t dot = version.find('.', start);
    if (dot == std::string::npos) dot = version.size();
    if (dot > start) {
      if (parts++ > 0) reduced += '.';
      reduced += version.substr(start, dot - start);
    }
    start = dot + 1;
  }
  float number = 0;
  const char* end = reduced.data() + reduced.size();
  // std::from_chars reads '.' as the decimal point whatever the locale. It may stop early, so the
  // check below compares `stop` with the end: "14b" yields 14 but is refused.
  auto [stop, error] = std::from_chars(reduced.data(), end, number);
  if (reduced.empty() || error != std::errc{} || stop != end)
    throw std::invalid_argument("the system version \"" + version + "\" is not a number");
  return number;
}

}  // namespace QEV
