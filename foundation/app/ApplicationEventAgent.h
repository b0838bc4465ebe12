#pragma once
// Relays the application's pause, focus and quit to safe listener lists, and
// saves the preference store when the application quits (after the quit
// listeners, so what they store is kept). Subscribing creates the agent on
// the service object, which is what makes the engine deliver the calls.
#include "engine/core/Delegate.h"
#include "foundation/app/AgentEvent.h"
#include "foundation/core/AgentObject.h"
#include "foundation/events/SafeEvent.h"

namespace QEV {

class ApplicationEventAgent : public AgentObject<ApplicationEventAgent> {
  using FlagListener = engine::Delegate<void(bool)>;
  static void AddPause(FlagListener listener);
  static void RemovePause(const FlagListener& listener);
  static void AddFocus(FlagListener listener);
  static void RemoveFocus(const FlagListener& listener);
  static void AddQuit(engine::Action listener);
  static void RemoveQuit(const engine::Action& listener);

 public:
  // Paused (true) or resumed (false).
  static constexpr AgentEvent<void(bool)> OnPause{&AddPause, &RemovePause};
  // Focus gained (true) or lost (false).
  static constexpr AgentEvent<void(bool)> OnFocus{&AddFocus, &RemoveFocus};
  static constexpr AgentEvent<void()> OnQuit{&AddQuit, &RemoveQuit};

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  static inline SafeEvent<void(bool)> applicationPause;
  static inline SafeEvent<void(bool)> applicationFocus;
  static inline SafeEvent<void()> applicationQuit;
};

}  // namespace QEV
