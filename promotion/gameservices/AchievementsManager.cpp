/*
 * Keeps achievements and leaderboards by id and saves each report locally before looking at the
 * sign-in state. Init has to run first, because it fills both maps; a report for an id it was not
 * given is logged as an error and dropped. Outcomes come back through ScoreReported and
 * ProgressReported, which raise the two events that other code can listen to.
 */
#include "promotion/gameservices/AchievementsManager.h"

#include "engine/core/Log.h"
#include "engine/social/Social.h"
#include "promotion/gameservices/AuthManager.h"

namespace QEV::GameServices {

SafeEvent<void(bool, std::string)>& AchievementsManager::OnScoreReported() {
  // Built on first use, so listeners can subscribe before Init and even during static
  // initialisation.
  static SafeEvent<void(bool, std::string)> event;
  return event;
}

SafeEvent<void(bool, std::string)>& AchievementsManager::OnProgressReported() {
  static SafeEvent<void(bool, std::string)> event;
  return event;
}

void AchievementsManager::Log(const std::string& message) {
  // Only these messages depend on debug_mode; LogError writes in every case.
  if (debug_mode) engine::Log::Debug(log_prefix + message);
}

void AchievementsManager::LogError(const std::string& message) { engine::Log::Error(log_prefix + message); }

void AchievementsManager::Init(const std::vector<AchievementProperty>& achievement_list,
                               const std::vector<LeaderboardProperty>& leaderboard_list) {
  Log("Init");
  // A repeated Init replaces the whole set: ids absent from the new list are no longer known.
  achievements.clear();
  for (const AchievementProperty& property : achievement_list) {
    Common::Achievement achievement(property.id, property.is_incremental);
    // Loaded before the object is copied into the map, so that the stored copy starts with the
    // saved progress.
    achievement.LoadAchievement();
    // If an id is listed twice, the later entry wins.
    achievements.insert_or_assign(property.id, achievement);
  }
  if (achievement_list.empty()) Log("Init is called without achievements");
  leaderboards.clear();
  for (const LeaderboardProperty& property : leaderboard_list)
    leaderboards.insert_or_assign(property.id, Common::Leaderboard(property.id, property.more_is_better));
  if (leaderboard_list.empty()) Log("Init is called without leader boards");
  // Subscribed before Activate, so that a sign-in completed during that call is not missed.
  AuthManager::OnAuthenticated().Add(&AchievementsManager::OnSignedIn);
  AuthManager::Activate();
}

void AchievementsManager::ShowAchievementsUI() {
  Log("ShowAchievementsUI");
  engine::Social::ShowAchievementsUI();
}

void AchievementsManager::ShowLeaderboardUI() {
  Log("ShowLeaderboardUI");
  engine::Social::ShowLeaderboardUI();
}

// The result points into the map, so it must not be kept across another Init, which clears the
// entries. Null means an unknown id, so callers have to check.
Common::Leaderboard* AchievementsManager::GetSavedScores(const std::string& leaderboard_id) {
  const auto it = leaderboards.find(leaderboard_id);
  if (it != leaderboards.end()) return &it->second;
  Log("GetSavedScores: no scores available [" + leaderboard_id + "]");
  return nullptr;
}

Common::Achievement* AchievementsManager::GetSavedProgress(const std::string& achievement_id) {
  const auto it = achievements.find(achievement_id);
  if (it != achievements.end()) return &it->second;
  Log("GetSavedProgress: no progress available [" + achievement_id + "]");
  return nullptr;
}

void AchievementsManager::ReportScore(int64_t score, const std::string& leaderboard_id) {
  const auto it = leaderboards.find(leaderboard_id);
  if (it == leaderboards.end()) {
    LogError("ReportScore failed, leader board was not initialized [" + leaderboard_id + "]");
    return;
  }
  Common::Leaderboard& board = it->second;
  // Saved ahead of the sign-in check, so a score made while signed out is kept.
  board.SaveScore(score);
  if (!board.is_set) {
    LogError("ReportScore failed, SaveScore didn't work as it should [" + leaderboard_id + "]");
    return;
  }
  if (!AuthManager::IsAuthenticated()) {
    Log("ReportScore: not authenticated, score stored locally");
    return;
  }
  // Sends the value the board holds after saving, which need not be the score passed in. The id is
  // captured by copy because the answer may come after this call has returned.
  engine::Social::ReportScore(board.value, leaderboard_id,
                              [leaderboard_id](bool success) { ScoreReported(success, leaderboard_id); });
}

void AchievementsManager::ReportProgress(const std::string& achievement_id, int steps) {
  const auto it = achievements.find(achievement_id);
  if (it == achievements.end()) {
    LogError("ReportProgress failed, achievement was not initialized [" + achievement_id + "]");
    return;
  }
  Common::Achievement& achievement = it->second;
  achievement.SaveProgress(steps);
  // With no progress above zero there is nothing to report, whether signed in or not.
  if (achievement.progress <= 0) return;
  if (!AuthManager::IsAuthenticated()) {
    Log("ReportProgress: not authenticated, progress stored locally");
    return;
  }
  // The platform call that would carry it is not made: the progress waits
  // in the awaiting part, still stored, until an answer comes.
  achievement.ProgressReported(achievement.progress);
}

void AchievementsManager::ScoreReported(bool success, const std::string& leaderboard_id) {
  // Passes the result on to listeners only; the stored score is not touched, whether the report
  // succeeded or failed.
  OnScoreReported().Invoke(success, leaderboard_id);
}

void AchievementsManager::ProgressReported(bool success, const std::string& achievement_id, int value) {
  const auto it = achievements.find(achievement_id);
  if (it == achievements.end()) {
    LogError("ProgressReported: Something went wrong, no achievement found [" + achievement_id + "]");
  } else {
    // The achievement gets both the amount and the outcome, since what becomes of the reported
    // steps depends on whether they arrived.
    it->second.ResetProgress(value, success);
  }
  // Raised for an unknown id too, so a listener waiting for the answer still gets one.
  OnProgressReported().Invoke(success, achievement_id);
}

}  // namespace QEV::GameServices
