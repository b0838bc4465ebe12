#pragma once
// The one place where the libraries report analytics events. It checks the
// event name and hands each event to the sinks that subscribed to
// OnLogEvent(); higher layers subscribe their sinks there at start-up. On
// its own it reports the start of the application (on the frame after its
// first use) and each change of the active scene as a screen view. Events
// leave the device only on mobile platforms.
//
// Main thread only; the first use must come once the world runs frames.
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/analytics/AnalyticsEvents.h"
#include "foundation/analytics/AnalyticsFields.h"
#include "foundation/utils/EnumNames.h"

namespace QEV {

class AnalyticsManager {
 public:
  AnalyticsManager() = delete;

  // Takes the event name and its fields (null for none).
  using EventHandler = engine::Delegate<void(const std::string& event_name, const AnalyticsFields* fields)>;
  // Takes the screen name, which it may rewrite or empty to drop the event,
  // and the scene that became active.
  using ScreenViewHandler = engine::Delegate<void(std::string& screen_name, engine::Scene scene)>;
  using LogEventList = engine::Event<const std::string&, const AnalyticsFields*>;

  static constexpr size_t kMaxEventNameLength = 40;

  // A public field of the facade: reading or setting it counts as the
  // facade's first use, as subscribing a sink does.
  template <class T>
  class Field {
   public:
    Field() : value_() {}
    Field& operator=(T value) {
      EnsureStarted();
      value_ = std::move(value);
      return *this;
    }
    operator const T&() const {
      EnsureStarted();
      return value_;
    }

   private:
    T value_;
  };

  // The sinks. A sink that throws is logged, and the sinks after it miss
  // that event.
  static LogEventList& OnLogEvent();
  // May rewrite or drop each screen view; may be null.
  static inline Field<ScreenViewHandler> OnScreenViewLog;
  // Appended to screen names ("Map_2") while greater than 0.
  static inline Field<int> game_mode;

  // Sends the event to the sinks. A name that is empty or longer than 40
  // characters is logged as an error and not sent.
  static void Log(const std::string& event_name, const AnalyticsFields* fields = nullptr);
  static void Log(const std::string& event_name, const AnalyticsFields& fields) { Log(event_name, &fields); }
  // An empty value sends no fields; any other value the field "message".
  static void Log(const std::string& event_name, const std::string& value);
  static void Log(const std::string& event_name, const std::string& field_name, AnalyticsValue value);
  // The same with an enum value, whose name is the event name.
  template <NamedEnum E>
  static void Log(E event, const std::string& value = {}) {
    Log(EnumToString(event), value);
  }
  template <NamedEnum E>
  static void Log(E event, const std::string& field_name, AnalyticsValue value) {
    Log(EnumToString(event), field_name, std::move(value));
  }

  // "key:value" per field in their order, joined by ";"; empty for null.
  static std::string ConvertFieldsToString(const AnalyticsFields* fields);

 private:
  static void EnsureStarted();
  static void SendStartApplication();
  static void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);
};

}  // namespace QEV
