#pragma once
// The bridge to the local-notification plugin: schedules, the channel name
// and the content of the notification that launched the app. A missing
// plugin or a failed call turns the bridge off for the rest of the process.
//
// Main thread only.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "engine/android/JavaValue.h"
#include "engine/platform/Clock.h"

namespace QEV {

class NativeNotifications {
 public:
  NativeNotifications() = delete;

  static constexpr const char* kNativeClass = "com.zavedivaza.notification.Notification";

  // One local notification, scheduled by Build().
  class Builder {
   public:
    std::string title;
    std::string message;
    // When to show, in milliseconds since 1970-01-01 00:00 UTC; 0 = not set.
    int64_t targetTime = 0;
    // Milliseconds between repeats; 0 = once.
    int64_t repeatRate = 0;
    // Delivered to the app when the notification opens it.
    std::string intentInfo;
    bool sound = true;
    bool visibleIcon = true;
    std::string url;
    // The plugin's style number and background resource name.
    int style = 0;
    std::string backgroundName;
    std::string channelName;

    Builder() = default;
    Builder(std::string title_text, std::string message_text)
        : title(std::move(title_text)), message(std::move(message_text)) {}

    // The target is now (UTC, whole milliseconds) plus the delay.
    Builder& DelayMillis(int64_t delay);
    Builder& DelaySeconds(int64_t delay) { return DelayMillis(delay * 1000); }
    Builder& TargetTime(engine::Clock::TimePoint moment);
    Builder& OpenIntent(std::string intent) {
      intentInfo = std::move(intent);
      return *this;
    }
    Builder& StyleType(int value) {
      style = value;
      return *this;
    }
    Builder& Background(std::string name) {
      backgroundName = std::move(name);
      return *this;
    }

    // Schedules the notification. Without a target time it logs an error and
    // calls nothing. Gives true when the schedule reached the plugin.
    bool Build() const;
  };

  // True until the plugin was found missing or a call failed.
  static bool valid_class() { return valid_class_; }

  // The intent content of the notification that launched the app; nullopt
  // off Android, with the plugin unavailable, or when the plugin has none.
  static std::optional<std::string> GetLaunchIntent();

  // Calls a static member of the plugin on Android while it is available.
  // Gives true when the call reached the plugin.
  static bool CallNative(const std::string& name, const engine::android::Args& args = {});
  // The same with the member's result; nullopt when not called, failed or null.
  template <class T>
  static std::optional<T> CallNative(const std::string& name, const engine::android::Args& args = {}) {
    std::optional<engine::android::Value> result = Call(name, args);
    if (!result) return std::nullopt;
    try {
      return result->As<std::optional<T>>();
    } catch (const std::exception& e) {
      Fail(e);
      return std::nullopt;
    }
  }

 private:
  // The member's result, or nullopt when it was not called or failed.
  static std::optional<engine::android::Value> Call(const std::string& name, const engine::android::Args& args);
  static void Fail(const std::exception& e);

  static inline bool valid_class_ = true;
};

}  // namespace QEV
