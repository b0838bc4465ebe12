#pragma once
// Sign-in to the platform's game service. The game itself never signs in;
// an app built on these libraries calls Activate or Authenticate.
#include <string>

#include "foundation/events/SafeEvent.h"

namespace QEV::GameServices {

class AuthManager {
 public:
  AuthManager() = delete;

  static constexpr const char* authenticate_on_start_param = "AUTHENTICATE_GPGS_AUTOMATICALLY";
  static constexpr const char* log_prefix = "GameServices.AuthManager :: ";

  // Told the signed-in state after each sign-in.
  static SafeEvent<void(bool)>& OnAuthenticated();
  static inline bool debug_mode = false;
  static inline bool authenticate_on_start = false;

  // Signs in when `authenticate_on_start` is set.
  static void Activate();
  static void Authenticate();
  static void Authenticated(bool result);
  static bool IsAuthenticated();
  // Sets the flag and saves it as 1 or 0.
  static void SetAuthenticateOnStart(bool param);
  static bool GetAuthenticateOnStart();
  static void SignOut() {}

  // Errors always; other lines only in debug mode.
  static void Log(const std::string& message);
  static void LogError(const std::string& message);
};

}  // namespace QEV::GameServices
