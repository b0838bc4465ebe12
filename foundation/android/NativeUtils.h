#pragma once
// The utility plugin (density-independent pixels, installed apps) and the
// operating-system version. Errors of the plugin calls and of the version
// read are not caught here: they reach the caller.
//
// Main thread only.
#include <string>
#include <vector>

namespace QEV {

class NativeUtils {
 public:
  NativeUtils() = delete;

  static constexpr const char* kNativeClass = "com.zavedivaza.utility.Utils";
  static constexpr const char* kVersionClass = "android.os.Build$VERSION";

  // Pixels of that many density-independent pixels: the plugin's answer on
  // Android, else screen dpi / 160 × dp.
  static float ConvertDpToPixel(float dp);
  // The indexes into `bundle_ids` of the apps installed, ascending, each
  // once; empty off Android.
  static std::vector<int> FilterInstalledAppsIndexes(const std::vector<std::string>& bundle_ids);
  // The Android API level, the iOS version (-1 with an error logged when it
  // cannot be read), else -1.
  static float GetSystemVersion();
  // The device's version reduced to its first two parts: 14.4 from "14.4.1".
  // Throws std::invalid_argument when that is not a number.
  static float GetIOSVersion();
};

}  // namespace QEV
