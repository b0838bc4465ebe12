/*
 * Receives events from the analytics facade once the first scene has loaded and passes them to the
 * hosted SDK. Log cuts the event name first, then chooses between a plain event, a screen change
 * and an event with parameters. Parameter gives each field its type. All of this runs inside
 * Utils::Guarded, so an exception drops that one event only.
 */
#include "promotion/analytics/AnalyticsHostedLog.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/analytics/HostedAnalytics.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Startup.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/utils/Utils.h"

namespace QEV::AnalyticsLog {

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "AnalyticsHostedLog", &AnalyticsHostedLog::Subscribe);

namespace {

using engine::analytics::HostedAnalytics;
using engine::analytics::HostedParameter;

// Cut by characters: a cut inside a letter would send half of it, which is
// no text at all.
std::string Cut(std::string_view text, size_t characters) {
  return std::string(engine::utf8::Prefix(text, characters));
}

HostedParameter Parameter(const std::string& name, const AnalyticsValue& value) {
  return std::visit(
      [&](const auto& v) -> HostedParameter {
        using V = std::decay_t<decltype(v)>;
        // The branches must be constexpr: each is compiled only for the types it fits, and a text
        // could not be cast to a number. Both integer widths become int64_t.
        if constexpr (std::is_same_v<V, int> || std::is_same_v<V, int64_t>) {
          return {name, static_cast<int64_t>(v)};
        } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
          return {name, static_cast<double>(v)};
        } else {
          // Blanks are trimmed before the cut, so that they use up none of the limit: two blanks
          // followed by 100 letters keep all 100 letters.
          return {name, Cut(Utils::Trimmed(ToString(value)), AnalyticsHostedLog::param_value_length_limit)};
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
    // The special names compared below are far shorter than 40 characters, so the cut never keeps
    // one from matching.
    const std::string name = Cut(event, event_param_name_limit);
    if (name == "CloseApplication" || name == "StartApplication") {
      HostedAnalytics::LogEvent(name);
    } else if (name == "LogScreen") {
      // Missing fields and a missing message end in the same exception, so a screen view without
      // its screen is logged, not sent.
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
