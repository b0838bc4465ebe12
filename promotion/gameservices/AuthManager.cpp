/*
 * Signs the local user in to the platform's social service and passes the outcome on. Authenticate
 * starts the request and Authenticated receives the answer, reads the state again and raises
 * OnAuthenticated with it.
 */
#include "promotion/gameservices/AuthManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/social/Social.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV::GameServices {

// Built at the first call, so a subscriber that runs during static initialisation still finds a
// constructed event.
SafeEvent<void(bool)>& AuthManager::OnAuthenticated() {
  static SafeEvent<void(bool)> event;
  return event;
}

void AuthManager::Activate() {
  if (authenticate_on_start) Authenticate();
}

void AuthManager::Authenticate() {
  Log("Authenticate");
  // Without a local user no request is made, so OnAuthenticated is not raised either.
  if (engine::Social::hasLocalUser()) engine::Social::Authenticate(&AuthManager::Authenticated);
}

// The passed result is ignored: the log, the saved flag and the listeners follow the local user's
// state at this moment.
void AuthManager::Authenticated(bool) {
  const bool signedIn = IsAuthenticated();
  Log(std::string("Authentication result = ") + (signedIn ? "True" : "False"));
  if (signedIn) SetAuthenticateOnStart(true);
  OnAuthenticated().Invoke(signedIn);
}

bool AuthManager::IsAuthenticated() {
  return engine::Social::hasLocalUser() && engine::Social::localUserAuthenticated();
}

void AuthManager::SetAuthenticateOnStart(bool param) {
  authenticate_on_start = param;
  engine::Prefs::SetInt(authenticate_on_start_param, param ? 1 : 0);
  NextFrameCall::SavePrefs();
}

bool AuthManager::GetAuthenticateOnStart() { return engine::Prefs::GetInt(authenticate_on_start_param, 0) == 1; }

void AuthManager::Log(const std::string& message) {
  if (debug_mode) engine::Log::Debug(log_prefix + message);
}

void AuthManager::LogError(const std::string& message) { engine::Log::Error(log_prefix + message); }

}  // namespace QEV::GameServices
