/*
 * Passes the engine's pause, focus and quit callbacks on to static events, so listeners need no
 * reference to the component. Each add calls CheckAgent before it subscribes; the removes only
 * take the listener off.
 */
#include "foundation/app/ApplicationEventAgent.h"

#include "engine/platform/Prefs.h"

namespace QEV {

void ApplicationEventAgent::AddPause(FlagListener listener) {
  CheckAgent();
  applicationPause += std::move(listener);
}
void ApplicationEventAgent::RemovePause(const FlagListener& listener) { applicationPause -= listener; }

void ApplicationEventAgent::AddFocus(FlagListener listener) {
  CheckAgent();
  applicationFocus += std::move(listener);
}
void ApplicationEventAgent::RemoveFocus(const FlagListener& listener) { applicationFocus -= listener; }

void ApplicationEventAgent::AddQuit(engine::Action listener) {
  CheckAgent();
  applicationQuit += std::move(listener);
}
void ApplicationEventAgent::RemoveQuit(const engine::Action& listener) { applicationQuit -= listener; }

void ApplicationEventAgent::OnApplicationPause(bool paused) { applicationPause.Invoke(paused); }
void ApplicationEventAgent::OnApplicationFocus(bool focused) { applicationFocus.Invoke(focused); }

void ApplicationEventAgent::OnApplicationQuit() {
  // Listeners run before the save, so preferences that they set while quitting are written too.
  applicationQuit.Invoke();
  engine::Prefs::Save();
}

}  // namespace QEV
