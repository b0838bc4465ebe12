#pragma once
// Forwards every analytics event of the libraries to the engine's analytics
// service as a custom event with the unchanged fields; a screen view becomes
// "LogScreen" with the field "screen".
#include <string>

#include "foundation/analytics/AnalyticsFields.h"

namespace QEV::AnalyticsLog {

class AnalyticsEngineLog {
 public:
  AnalyticsEngineLog() = delete;

  // The static start-up entry (before the first scene): adds Log to the
  // analytics facade's sinks.
  static void Subscrbe();
  // The sink. A failure is logged and the event dropped.
  static void Log(const std::string& event, const AnalyticsFields* fields);
  // A custom event without fields; a failure is logged.
  static void LogEvent(const std::string& event);
};

}  // namespace QEV::AnalyticsLog
