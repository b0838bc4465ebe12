#pragma once
// The hosted analytics SDK: events by name with typed parameters (text,
// 64-bit integer, double) and the current screen. Headless nothing leaves
// the machine: every call is recorded in the order made, for tests and tools
// to read back.
//
// Safe to call from any thread.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine::analytics {

struct HostedParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
  bool operator==(const HostedParameter&) const = default;
};

// One recorded call: an event (with its parameters) or a screen change.
struct HostedCall {
  enum class Kind { Event, Screen };
  Kind kind = Kind::Event;
  // The event name, or the screen name.
  std::string name;
  std::vector<HostedParameter> parameters;
  // The screen class of a screen change.
  std::string screenClass;
  bool operator==(const HostedCall&) const = default;
};

class HostedAnalytics {
 public:
  HostedAnalytics() = delete;

  // An empty event or screen name is refused (throws ArgumentException).
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, std::vector<HostedParameter> parameters);
  static void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);

  // Every call so far, oldest first.
  static std::vector<HostedCall> Recorded();
  static void ClearRecorded();
};

}  // namespace engine::analytics
