#pragma once
// Other apps on an Android device, through the engine's bridge to the Android
// runtime: whether one is installed, and launching it. Off Android, and on
// any failure of the bridge, nothing is installed and nothing is launched;
// these calls never throw.
#include <string>

namespace Extensions::Android {

class AndroidExtensions {
 public:
  AndroidExtensions() = delete;

  // True when the package manager has a launch intent for the package.
  static bool IsAppInstalled(const std::string& bundleID);
  // Starts the package's launch activity when there is one.
  static void RunAppIfInstalled(const std::string& bundleID);
};

}  // namespace Extensions::Android
