#pragma once
// The bridge to the vibration plugin, with the player's saved switch
// "vibroEnabled" (on by default). A missing plugin turns vibration off for
// the rest of the process.
//
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/android/JavaClass.h"
#include "engine/core/Event.h"
#include "engine/platform/Application.h"

namespace QEV {

class Vibration {
 public:
  Vibration() = delete;

  static constexpr const char* kNativeClass = "com.zavedivaza.nativevibration.Vibration";
  static constexpr const char* kPrefsKey = "vibroEnabled";
  // The states of valid_state().
  static constexpr int kOn = 1, kOff = 0, kUnread = -1, kUnavailable = -5;

  // Raised on every switch with the new value. A listener that throws is
  // logged and the listeners after it miss that switch.
  static inline engine::Event<bool> OnVibroEnabled;

  static bool IsEnabled();
  // With `save_settings` the switch is saved and a save asked for next frame.
  // With the plugin unavailable only the saving and the event happen.
  static void SetEnabled(bool enabled, bool save_settings = false);
  // Vibrates that long, on Android while the switch is on.
  static void Vibrate(int64_t milliseconds);
  static bool IsAllowPlatform(engine::RuntimePlatform platform) {
    return platform == engine::RuntimePlatform::Android;
  }

  // 1 on, 0 off, -1 not yet read from the saved switch, -5 plugin unavailable.
  static int valid_state() { return valid_state_; }

 private:
  // Reads the saved switch when the state has not been read yet.
  static void ReadState();
  static void CallNative(const std::string& name, const engine::android::Args& args);

  static inline int valid_state_ = kUnread;
  static inline std::optional<engine::android::JavaClass> native_android_class_;
};

}  // namespace QEV
