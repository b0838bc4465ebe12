#include "promotion/analytics/AnalyticsHostedLog.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/analytics/HostedAnalytics.h"
#include "engine/platform/Startup.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/utils/Utils.h"

namespace QEV::AnalyticsLog {

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "AnalyticsHostedLog", &AnalyticsHostedLog::Subscribe);

namespace {

using engine::analytics::HostedAnalytics;
using engine::analytics::HostedParameter;

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

HostedParameter Parameter(const std::string& name, const AnalyticsValue& value) {
  return std::visit(
      [&](const auto& v) -> HostedParameter {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int> || std::is_same_v<V, int64_t>) {
          return {name, static_cast<int64_t>(v)};
        } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
          return {name, static_cast<double>(v)};
        } else {
          return {name, Trimmed(ToString(value)).substr(0, AnalyticsHostedLog::param_value_length_limit)};
        }
      },
      value);
}

}  // namespace

void AnalyticsHostedLog::Subscribe() {
  AwakeStatic::Done<AnalyticsHostedLog>();
  AnalyticsManager::OnLogEvent().Add(&AnalyticsHostedLog::Log);
}

void AnalyticsHostedLog::Log(const std::string& event, const AnalyticsFields* fields) {
  Utils::Guarded("AnalyticsHostedLog (hosted analytics)", [&] {
    const std::string name = event.substr(0, event_param_name_limit);
    if (name == "CloseApplication" || name == "StartApplication") {
      HostedAnalytics::LogEvent(name);
    } else if (name == "LogScreen") {
      const AnalyticsValue* message = fields ? fields->Find("message") : nullptr;
      if (!message) throw std::invalid_argument("a screen view without the field \"message\"");
      HostedAnalytics::SetCurrentScreen(ToString(*message), screen_class);
    } else if (fields && !fields->empty()) {
      std::vector<HostedParameter> parameters;
      parameters.reserve(fields->size());
      for (const auto& [field, value] : *fields) parameters.push_back(Parameter(field, value));
      HostedAnalytics::LogEvent(name, std::move(parameters));
    } else {
      HostedAnalytics::LogEvent(name);
    }
  });
}

}  // namespace QEV::AnalyticsLog
