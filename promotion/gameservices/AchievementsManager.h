#pragma once
// The registry of the app's achievements and leaderboards, their local
// storage, score reports to the platform and its screens. Nothing runs until
// an app calls Init.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/events/SafeEvent.h"
#include "promotion/gameservices/GameServiceRecords.h"

namespace QEV::GameServices {

class AchievementsManager {
 public:
  AchievementsManager() = delete;

  static constexpr const char* authenticate_on_start_param = "AUTHENTICATE_GPGS_AUTOMATICALLY";
  static constexpr const char* log_prefix = "GameServices.AchievementsManager :: ";

  // (success, id) of each report's answer.
  static SafeEvent<void(bool, std::string)>& OnScoreReported();
  static SafeEvent<void(bool, std::string)>& OnProgressReported();
  static inline bool debug_mode = false;
  static inline std::map<std::string, Common::Achievement> achievements;
  static inline std::map<std::string, Common::Leaderboard> leaderboards;

  // Builds the registries, each record with its stored value, and signs in
  // when the app asked for that at start.
  static void Init(const std::vector<AchievementProperty>& achievement_list,
                   const std::vector<LeaderboardProperty>& leaderboard_list);
  static void ShowAchievementsUI();
  static void ShowLeaderboardUI();
  // Null (logged) for an identifier that was not registered.
  static Common::Leaderboard* GetSavedScores(const std::string& leaderboard_id);
  static Common::Achievement* GetSavedProgress(const std::string& achievement_id);

  // Keeps the score when it is the first or a better one, stores it, and
  // reports the best score when signed in.
  static void ReportScore(int64_t score, const std::string& leaderboard_id);
  // Adds the steps (an incremental achievement) or takes them (another one)
  // and stores the progress; signed in, it awaits the platform's answer.
  static void ReportProgress(const std::string& achievement_id, int steps);
  static void ScoreReported(bool success, const std::string& leaderboard_id);
  static void ProgressReported(bool success, const std::string& achievement_id, int value);

 private:
  static void Log(const std::string& message);
  static void LogError(const std::string& message);
  static void OnSignedIn(bool) {}
};

}  // namespace QEV::GameServices
