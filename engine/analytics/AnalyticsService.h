#pragma once
// The engine's analytics service: custom events by name, with or without a
// map of field names to values. Headless nothing leaves the machine: every
// event is recorded in the order sent, for tests and tools to read back.
//
// Safe to call from any thread.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::analytics {

using FieldValue = std::variant<bool, int32_t, int64_t, float, double, std::string>;
// Field names with their values, in the order given.
using FieldMap = std::vector<std::pair<std::string, FieldValue>>;

struct CustomEventRecord {
  std::string name;
  FieldMap fields;
  bool operator==(const CustomEventRecord&) const = default;
};

class AnalyticsService {
 public:
  AnalyticsService() = delete;

  // An empty name is refused (throws ArgumentException), as the service
  // refuses it.
  static void CustomEvent(const std::string& name);
  static void CustomEvent(const std::string& name, FieldMap fields);

  // Every event sent so far, oldest first.
  static std::vector<CustomEventRecord> Recorded();
  static void ClearRecorded();
};

}  // namespace engine::analytics
