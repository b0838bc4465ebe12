/*
 * Subscribes to the analytics facade before the first scene loads and turns each event it receives
 * into a custom event of the engine. Log sorts events into three kinds: those sent by name alone,
 * screen views reduced to one field, and the rest with all their fields. Sending runs inside
 * Utils::Guarded, so that a failing service does not disturb the code that raised the event.
 */
#include "promotion/analytics/AnalyticsEngineLog.h"

#include <stdexcept>
#include <variant>

#include "engine/analytics/AnalyticsService.h"
#include "engine/platform/Startup.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/utils/Utils.h"

namespace QEV::AnalyticsLog {

OLLOP_STARTUP(engine::StartupPhase::BeforeSceneLoad, "AnalyticsEngineLog", &AnalyticsEngineLog::Subscrbe);

namespace {

constexpr const char* kPrefix = "AnalyticsEngineLog (engine analytics)";

engine::analytics::FieldValue ToField(const AnalyticsValue& value) {
  // Passes on whichever type the value holds, so a number stays a number.
  return std::visit([](const auto& v) { return engine::analytics::FieldValue(v); }, value);
}

}  // namespace

void AnalyticsEngineLog::Subscrbe() {
  AwakeStatic::Done<AnalyticsEngineLog>();
  AnalyticsManager::OnLogEvent().Add(&AnalyticsEngineLog::Log);
}

void AnalyticsEngineLog::LogEvent(const std::string& event) {
  Utils::Guarded(kPrefix, [&] { engine::analytics::AnalyticsService::CustomEvent(event); });
}

void AnalyticsEngineLog::Log(const std::string& event, const AnalyticsFields* fields) {
  const bool hasFields = fields && !fields->empty();
  // The two application events go out by name even if they carry fields. LogScreen without fields
  // is kept out of this branch, since it would say nothing about the screen.
  if (event == "CloseApplication" || event == "StartApplication" || (!hasFields && event != "LogScreen")) {
    LogEvent(event);
    return;
  }
  if (!hasFields) return;  // a screen view without its screen
  Utils::Guarded(kPrefix, [&] {
    engine::analytics::FieldMap map;
    if (event == "LogScreen") {
      const AnalyticsValue* message = fields->Find("message");
      // Throwing leaves the guarded block before anything is sent.
      if (!message) throw std::invalid_argument("a screen view without the field \"message\"");
      map.emplace_back("screen", ToField(*message));
    } else {
      for (const auto& [field, value] : *fields) map.emplace_back(field, ToField(value));
    }
    engine::analytics::AnalyticsService::CustomEvent(event, std::move(map));
  });
}

}  // namespace QEV::AnalyticsLog
