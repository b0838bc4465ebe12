#pragma once
// Forwards every analytics event of the libraries to the hosted analytics
// SDK: typed parameters per field, screen views as the current screen. Names
// and text values are cut to the SDK's limits; nothing is filtered or batched.
#include <cstddef>
#include <string>

#include "foundation/analytics/AnalyticsFields.h"

namespace QEV::AnalyticsLog {

class AnalyticsHostedLog {
 public:
  AnalyticsHostedLog() = delete;

  // The longest event name sent, in characters.
  static constexpr size_t event_param_name_limit = 40;
  // The longest text parameter value sent, in characters.
  static constexpr size_t param_value_length_limit = 100;
  static constexpr const char* screen_class = "game.scene";

  // The static start-up entry (after the first scene): adds Log to the
  // analytics facade's sinks.
  static void Subscribe();
  // The sink. A failure is logged and the event dropped.
  static void Log(const std::string& event, const AnalyticsFields* fields);
};

}  // namespace QEV::AnalyticsLog
