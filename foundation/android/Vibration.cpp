/*
 * Lets vibration calls through only while a saved switch is on. valid_state_ starts unread, is
 * loaded on first need and follows SetEnabled between on and off. A failed plugin call moves it to
 * unavailable, a state that nothing here leaves.
 */
#include "foundation/android/Vibration.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "foundation/android/AndroidPlatform.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/utils/Utils.h"

namespace QEV {

void Vibration::ReadState() {
  // A missing key counts as 1, so on; a stored number other than 1 counts as off.
  if (valid_state_ == kUnread) valid_state_ = engine::Prefs::GetInt(kPrefsKey, 1) == 1 ? kOn : kOff;
}

bool Vibration::IsEnabled() {
  ReadState();
  return valid_state_ == kOn;
}

void Vibration::SetEnabled(bool enabled, bool save_settings) {
  ReadState();
  if (save_settings) {
    engine::Prefs::SetInt(kPrefsKey, enabled ? 1 : 0);
    NextFrameCall::SavePrefs();
  }
  // Changed before the event, so a listener that asks IsEnabled() gets the new state. An
  // unavailable plugin stays so, and IsEnabled() then gives false even after switching on.
  if (valid_state_ != kUnavailable) valid_state_ = enabled ? kOn : kOff;
  try {
    OnVibroEnabled.Invoke(enabled);
  } catch (const std::exception& e) {
    Utils::LogException(e, "Vibration");
  } catch (...) {
    engine::Log::Error("Vibration a listener failed with an unknown exception");
  }
}

void Vibration::Vibrate(int64_t milliseconds) { CallNative("Vibrate", {engine::android::Value(milliseconds)}); }

void Vibration::CallNative(const std::string& name, const engine::android::Args& args) {
  ReadState();
  if (valid_state_ != kOn || !IsAndroidPlayer()) return;
  try {
    // Made on the first call that passes the checks above, then kept for later ones.
    if (!native_android_class_) native_android_class_.emplace(kNativeClass);
    // An invalid handle (no such class) throws here like any other failure.
    native_android_class_->InvokeStatic(name, args);
  } catch (const std::exception& e) {
    Utils::LogException(e, std::string("Vibration: ") + kNativeClass + " class not found!\n");
    valid_state_ = kUnavailable;
  } catch (...) {
    engine::Log::Error(std::string("Vibration: ") + kNativeClass + " class not found!");
    valid_state_ = kUnavailable;
  }
}

}  // namespace QEV
