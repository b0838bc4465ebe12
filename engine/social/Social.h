#pragma once
// The platform's game service as the engine offers it: a local user that can
// sign in, score reports with a completion callback, and the platform's
// achievement and leaderboard screens. Headless there is no service: the
// stand-in answers as the player or a test sets it and records every call.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Social {
 public:
  Social() = delete;

  // One call made of the service, for tests and tools.
  struct Call {
    std::string what;  // "Authenticate", "ReportScore", "ShowAchievementsUI", "ShowLeaderboardUI"
    std::string board;
    int64_t score = 0;
    bool operator==(const Call&) const = default;
  };

  // Whether the platform has a local user at all (true by default).
  static bool hasLocalUser();
  static void SetHasLocalUser(bool has);
  // The local user is signed in.
  static bool localUserAuthenticated();
  // Asks the local user to sign in; the callback hears whether that worked
  // (the answer set below) before this returns.
  static void Authenticate(std::function<void(bool)> callback);
  // What a sign-in answers (false until set: no service signs in headless).
  static void SetSignInAnswer(bool signedIn);

  // Reports a score to a leaderboard; the callback hears the answer set below.
  static void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> callback);
  static void SetReportAnswer(bool success);

  static void ShowAchievementsUI();
  static void ShowLeaderboardUI();

  static const std::vector<Call>& calls();
  static void ClearCalls();
};

}  // namespace engine
