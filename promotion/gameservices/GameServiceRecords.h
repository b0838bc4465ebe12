#pragma once
// The app's game-service records: achievement progress and best scores,
// kept in the preferences, and what an app declares of them.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace QEV::GameServices {

struct AchievementProperty {
  AchievementProperty(std::string id_, bool is_incremental_) : id(std::move(id_)), is_incremental(is_incremental_) {}
  std::string id;
  bool is_incremental = false;
};

struct LeaderboardProperty {
  LeaderboardProperty(std::string id_, bool more_is_better_) : id(std::move(id_)), more_is_better(more_is_better_) {}
  std::string id;
  bool more_is_better = true;
};

namespace Common {

// Progress of one achievement: `progress` is what is not yet reported,
// `cached_progress` what was handed to the platform and awaits its answer.
// What is stored covers both, so an unanswered report loses nothing.
class Achievement {
 public:
  static constexpr const char* param_prefix = "QEV_Achievements_";
  static constexpr char separator = ';';

  Achievement(std::string identifier, bool is_incremental);

  // A non-incremental achievement takes the value, an incremental one adds
  // it; then the progress is stored.
  void SaveProgress(int value);
  int GetProgress() const { return progress; }
  // Moves `reported` from the progress into the awaiting part.
  void ProgressReported(int reported);
  // The platform answered for `reported`: on failure the amount comes back
  // (a non-incremental achievement takes it as its progress); then stored.
  void ResetProgress(int reported, bool success);
  void StoreScore() const;
  // Unreadable text gives 0.
  static int ParseProgress(const std::string& text);
  void LoadAchievement();
  std::string GetParamName() const { return param_prefix + identifier; }

  std::string identifier;
  bool is_incremental = false;
  int progress = 0;
  int cached_progress = 0;
};

class Leaderboard {
 public:
  static constexpr const char* param_prefix = "QEV_Leaderboards_";

  // Loads the stored score.
  Leaderboard(std::string identifier, bool more_is_better);

  // Takes the score when none is known or it is better; then stores it.
  // True when it was taken.
  bool SaveScore(int64_t score);
  bool IsBetter(int64_t score) const;
  // The best score when one is known, else -1 and false.
  bool TryGetValue(int64_t& out) const;
  bool LoadScore();
  // A non-empty text that is a whole 64-bit number becomes the value.
  bool ParseScore(std::string_view text);
  // The value as decimal text when known, else empty.
  std::string ToString() const;
  void StoreScore() const;
  std::string GetParamName() const { return param_prefix + identifier; }

  bool is_set = false;
  std::string identifier;
  bool more_is_better = true;
  int64_t value = 0;
};

}  // namespace Common
}  // namespace QEV::GameServices
