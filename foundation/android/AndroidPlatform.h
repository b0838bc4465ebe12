#pragma once
// Where the plugin bridges may call the Android runtime. The editor only
// imitates its target platform and has no plugins, so it counts as neither.
#include "engine/platform/Application.h"

namespace QEV {

inline bool IsAndroidPlayer() {
  return engine::Application::platform() == engine::RuntimePlatform::Android && !engine::Application::isEditor();
}

inline bool IsIOSPlayer() {
  return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer &&
         !engine::Application::isEditor();
}

}  // namespace QEV
