/*
 * Asks Android's package manager for a package's launch intent, then either reports whether there
 * is one or starts it from the current activity. Both public calls return early off Android and
 * log the exceptions that `FindLaunch` lets through.
 */
#include "game/extensions/AndroidExtensions.h"

#include <exception>

#include "engine/android/JavaClass.h"
#include "engine/android/JavaRegistry.h"
#include "foundation/android/AndroidPlatform.h"
#include "game/extensions/Logger.h"

namespace Extensions::Android {
namespace {

using engine::android::ObjectRef;

struct Launch {
  ObjectRef activity;
  ObjectRef intent;  // null when the package has no launch activity
};

// The current activity and the package's launch intent. Throws when the
// bridge or the runtime fails.
Launch FindLaunch(const std::string& bundleID) {
  Launch launch;
  launch.activity =
      engine::android::JavaClass(engine::android::JavaRegistry::kPlayerClass).GetStatic<ObjectRef>("currentActivity");
  // Either early return leaves `intent` null, which callers read as "cannot be launched".
  if (!launch.activity) return launch;
  ObjectRef packageManager = launch.activity->Call<ObjectRef>("getPackageManager");
  if (!packageManager) return launch;
  launch.intent = packageManager->Call<ObjectRef>("getLaunchIntentForPackage", bundleID);
  return launch;
}

}  // namespace

bool AndroidExtensions::IsAppInstalled(const std::string& bundleID) {
  if (!QEV::IsAndroidPlayer()) return false;
  try {
    // A package that is present but has no launch activity therefore counts as not installed.
    return FindLaunch(bundleID).intent != nullptr;
  } catch (const std::exception& e) {
    Logger::Error(e.what());
    return false;
  }
}

void AndroidExtensions::RunAppIfInstalled(const std::string& bundleID) {
  if (!QEV::IsAndroidPlayer()) return;
  try {
    Launch launch = FindLaunch(bundleID);
    // A set intent implies a set activity, because `FindLaunch` looks for the intent only through
    // a non-null activity.
    if (launch.intent) launch.activity->Call("startActivity", launch.intent);
  } catch (const std::exception& e) {
    Logger::Error(e.what());
  }
}

}  // namespace Extensions::Android
