/*
 * Registers a Java class under the notification plugin's name; its getLastIntentContent returns
 * the given text, held by value in the lambda for later calls.
 */
#include "app/LaunchIntent.h"

#include "engine/android/JavaRegistry.h"
#include "foundation/android/NativeNotifications.h"

namespace ollop {

void StandInLaunchIntent(const std::string& content) {
  auto plugin = engine::android::JavaRegistry::Register(QEV::NativeNotifications::kNativeClass);
  plugin->AddStaticMethod("getLastIntentContent",
                          [content](const engine::android::Args&) { return engine::android::Value(content); });
}

}  // namespace ollop
