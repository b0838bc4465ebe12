/*
 * Carries static calls to the Java notification plugin and turns a Builder's fields into its
 * schedule call. Calls pass through Call, which checks the shared valid_class_ flag and the
 * platform and turns an exception into nullopt. Because the flag is shared, one failure, even
 * while reading the launch intent, also stops later scheduling.
 */
#include "foundation/android/NativeNotifications.h"

#include "engine/android/JavaClass.h"
#include "engine/core/Log.h"
#include "foundation/android/AndroidPlatform.h"
#include "foundation/utils/Utils.h"

namespace QEV {
namespace {

constexpr bool kDebugBuild = Utils::isDebugBuild();

int64_t EpochMillis(engine::Clock::TimePoint moment) {
  // The cast drops what is below a millisecond: 1.9996 s after the epoch gives 1999.
  return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

// Also used by the CallNative template when a result cannot be converted, so asking for the wrong
// result type turns the bridge off as well.
void NativeNotifications::Fail(const std::exception& e) {
  Utils::LogException(e, std::string("NativeNotifications: ") + kNativeClass + " class not found!\n");
  valid_class_ = false;
}

std::optional<engine::android::Value> NativeNotifications::Call(const std::string& name,
                                                                const engine::android::Args& args) {
  if (!valid_class_ || !IsAndroidPlayer()) return std::nullopt;
  try {
    // For this call only: the handle goes with the scope. An invalid handle
    // (no such class) throws here like any other failure.
    const engine::android::JavaClass plugin(kNativeClass);
    return plugin.InvokeStatic(name, args);
  } catch (const std::exception& e) {
    Fail(e);
  } catch (...) {
    engine::Log::Error(std::string("NativeNotifications: ") + kNativeClass + " class not found!");
    valid_class_ = false;
  }
  return std::nullopt;
}

bool NativeNotifications::CallNative(const std::string& name, const engine::android::Args& args) {
  // Tells only that the call came back without an exception; the plugin's answer is not looked at.
  return Call(name, args).has_value();
}

std::optional<std::string> NativeNotifications::GetLaunchIntent() {
  return CallNative<std::string>("getLastIntentContent");
}

NativeNotifications::Builder& NativeNotifications::Builder::DelayMillis(int64_t delay) {
  // Counted from this call, not from Build(). It shares targetTime with TargetTime(), so the later
  // of the two wins. DelaySeconds(90) arrives here as 90000.
  targetTime = EpochMillis(engine::Clock::UtcNow()) + delay;
  return *this;
}

NativeNotifications::Builder& NativeNotifications::Builder::TargetTime(engine::Clock::TimePoint moment) {
  targetTime = EpochMillis(moment);
  return *this;
}

bool NativeNotifications::Builder::Build() const {
  if (targetTime == 0) {
    engine::Log::Error("NativeNotifications: Unable to build a notification without target time.");
    return false;
  }
  // Its result is not checked, but a failure here turns the bridge off, so the schedule call below
  // is then skipped and gives false.
  if (!channelName.empty()) CallNative("setNotifyChannelName", {channelName});
  // The arguments go by position, so their order and widths must stay in step with the Java
  // method: 64-bit times, the two flags as 8-bit 1 or 0, a 32-bit style.
  const bool scheduled = CallNative("initNotificationToTime",
                                    {title, message, targetTime, repeatRate, intentInfo,
                                     static_cast<int8_t>(sound ? 1 : 0), static_cast<int8_t>(visibleIcon ? 1 : 0),
                                     url, static_cast<int32_t>(style), backgroundName});
  // Written whether or not the schedule succeeded; `scheduled` alone tells the caller.
  if (kDebugBuild) {
    engine::Log::Debug("Build NativeNotification: " + title + " | " + message + "\nTarget: " +
                      std::to_string(targetTime) + " Repeat: " + std::to_string(repeatRate) +
                      "\nStyle: " + std::to_string(style) + " bg: " + backgroundName + "\nIcon: " +
                      BoolText(visibleIcon) + " Target URL: " + url);
  }
  return scheduled;
}

}  // namespace QEV
