/*
 * Filters analytics events and passes them to the subscribed sinks. The Log overloads that take a
 * value pack it into AnalyticsFields and end in the one that takes a pointer, which checks the
 * name, then the platform, then whether there are sinks. The first use starts the facade once: it
 * hooks scene changes and queues the start event, and both come back through the same Log.
 */
#include "foundation/analytics/AnalyticsManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/utils/Utils.h"

namespace QEV {
namespace {

struct AnalyticsState {
  bool started = false;
  AnalyticsManager::LogEventList sinks;
};

// Built on the first call, so it is ready even when a static initialiser of another file gets here
// first.
AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

// The editor only imitates its target platform, so it sends nothing either.
bool OnMobilePlatform() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  return !engine::Application::isEditor() &&
         (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer);
}

// Characters, not bytes: a name with letters beyond ASCII is not cut short.
size_t CharacterCount(const std::string& text) {
  // In UTF-8 each byte after a character's first has the form 10xxxxxx and is skipped: "é" is C3
  // A9, and A9 & C0 is 80, so it counts as 1.
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

void AnalyticsManager::EnsureStarted() {
  AnalyticsState& state = State();
  if (state.started) return;
  // Set before the lines below, so a call back into the facade from them returns at once and does
  // not subscribe twice.
  state.started = true;
  engine::SceneManager::activeSceneChanged().Add(&AnalyticsManager::OnActiveSceneChanged);
  // Put off by a frame to give sinks time to subscribe. Sent right here, the event would be lost
  // when the first use is OnLogEvent(), whose caller has not added its sink yet.
  NextFrameCall::Add(&AnalyticsManager::SendStartApplication);
}

AnalyticsManager::LogEventList& AnalyticsManager::OnLogEvent() {
  EnsureStarted();
  return State().sinks;
}

void AnalyticsManager::SendStartApplication() { Log(AnalyticsEvents::StartApplication); }

void AnalyticsManager::Log(const std::string& event_name, const AnalyticsFields* fields) {
  EnsureStarted();
  const size_t length = CharacterCount(event_name);
  if (length < 1 || length > kMaxEventNameLength) {
    engine::Log::Error("AnalyticsManager :: Event argument length must be 1 .. " +
                       std::to_string(kMaxEventNameLength) + " characters!");
    return;
  }
  // Comes after the name check, so a bad name is reported in the editor too.
  if (!OnMobilePlatform()) return;
  LogEventList& sinks = State().sinks;
  if (!sinks) return;
  try {
    sinks.Invoke(event_name, fields);
  } catch (const std::exception& e) {
    Utils::LogException(e, "AnalyticsManager");
  } catch (...) {
    engine::Log::Error("AnalyticsManager a sink failed with an unknown exception");
  }
}

void AnalyticsManager::Log(const std::string& event_name, const std::string& value) {
  if (value.empty()) {
    Log(event_name, static_cast<const AnalyticsFields*>(nullptr));
    return;
  }
  // These fields live only until Log returns, so a sink that needs them later must copy them.
  const AnalyticsFields fields{{"message", value}};
  Log(event_name, &fields);
}

void AnalyticsManager::Log(const std::string& event_name, const std::string& field_name, AnalyticsValue value) {
  AnalyticsFields fields;
  fields.Set(field_name, std::move(value));
  Log(event_name, &fields);
}

std::string AnalyticsManager::ConvertFieldsToString(const AnalyticsFields* fields) {
  EnsureStarted();
  if (!fields) return {};
  std::string text;
  for (const auto& [key, value] : *fields) {
    // Each field adds at least its ':', so text that is not empty means that a field came before.
    if (!text.empty()) text += ';';
    text += key + ':' + ToString(value);
  }
  return text;
}

void AnalyticsManager::OnActiveSceneChanged(engine::Scene /*previous*/, engine::Scene next) {
  std::string name = next.name();
  const int mode = game_mode;
  if (mode > 0) name += "_" + std::to_string(mode);
  const ScreenViewHandler& handler = OnScreenViewLog;
  if (handler.IsAlive()) {
    // The handler may have changed the name before it threw. The copy brings back the name with
    // its mode suffix, and the screen view is still sent.
    const std::string before = name;
    try {
      handler(name, next);
    } catch (const std::exception& e) {
      Utils::LogException(e, "AnalyticsManager OnScreenViewLog");
      name = before;
    } catch (...) {
      engine::Log::Error("AnalyticsManager OnScreenViewLog failed with an unknown exception");
      name = before;
    }
  }
  // An empty name has to stop here, as Log would send the event without fields instead of dropping
  // it.
  if (name.empty()) return;
  Log(AnalyticsEvents::LogScreen, name);
}

}  // namespace QEV
