/*
 * Keeps achievement progress and best scores in memory and writes them to the preferences as
 * decimal text, one key per identifier. An amount handed to the platform moves from `progress` to
 * `cached_progress` in ProgressReported, and ResetProgress settles it once the answer is in. A
 * leaderboard loads its score in its constructor, while an achievement reads its own only when
 * LoadAchievement is called.
 */
#include "promotion/gameservices/GameServiceRecords.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Prefs.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV::GameServices::Common {

Achievement::Achievement(std::string identifier_, bool is_incremental_)
    : identifier(std::move(identifier_)), is_incremental(is_incremental_) {}

void Achievement::SaveProgress(int value) {
  progress = is_incremental ? progress + value : value;
  StoreScore();
}

void Achievement::ProgressReported(int reported) {
  // An amount above the pending progress is ignored, so the subtraction cannot go below zero.
  if (progress < reported) return;
  progress -= reported;
  cached_progress += reported;
}

// For an incremental achievement with 5 steps awaiting and 2 added since, 7 is stored; success
// leaves and stores 2, failure brings progress back to 7.
void Achievement::ResetProgress(int reported, bool success) {
  if (cached_progress < reported) return;
  cached_progress -= reported;
  if (!success) progress = is_incremental ? progress + reported : reported;
  StoreScore();
}

void Achievement::StoreScore() const {
  // An incremental achievement counts both parts; another one is absolute,
  // so the larger of the two is what it reached.
  const int stored = is_incremental ? progress + cached_progress : std::max(progress, cached_progress);
  engine::Prefs::SetString(GetParamName(), std::to_string(stored));
  NextFrameCall::SavePrefs();
}

int Achievement::ParseProgress(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits: "12" gives 12, while "12x" and an empty text give
  // 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void Achievement::LoadAchievement() {
  progress = ParseProgress(engine::Prefs::GetString(GetParamName(), ""));
  cached_progress = 0;
}

Leaderboard::Leaderboard(std::string identifier_, bool more_is_better_)
    : identifier(std::move(identifier_)), more_is_better(more_is_better_) {
  LoadScore();
}

bool Leaderboard::IsBetter(int64_t score) const { return more_is_better ? score > value : score < value; }

bool Leaderboard::SaveScore(int64_t score) {
  // The first score is taken whatever it is; compared with the initial 0, a first 30 would lose
  // where less is better. An equal score is not better and writes nothing.
  if (is_set && !IsBetter(score)) return false;
  value = score;
  is_set = true;
  StoreScore();
  return true;
}

bool Leaderboard::TryGetValue(int64_t& out) const {
  out = is_set ? value : -1;
  return is_set;
}

bool Leaderboard::LoadScore() { return ParseScore(engine::Prefs::GetString(GetParamName(), "")); }

bool Leaderboard::ParseScore(std::string_view text) {
  if (text.empty()) return false;
  int64_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // A failed parse leaves `value` and `is_set` as they were.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  is_set = true;
  return true;
}

std::string Leaderboard::ToString() const { return is_set ? std::to_string(value) : std::string(); }

void Leaderboard::StoreScore() const {
  engine::Prefs::SetString(GetParamName(), ToString());
  NextFrameCall::SavePrefs();
}

}  // namespace QEV::GameServices::Common
