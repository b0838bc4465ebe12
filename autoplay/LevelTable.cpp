/*
 * Keeps one row per level and moves it through its states as the run reports events. Entered opens
 * a row and sets playing_, which SceneArrived and Finished then act on until BackOnMap or Failed
 * closes it. A copy of each finished row goes to finished_, so a replay that ends badly can be
 * undone from there. What SawMap stored about stars decides whether a level without a result in
 * this run still counts as finished.
 */
#include "autoplay/LevelTable.h"

#include <cstdio>

#include "autoplay/ResultPanelWatch.h"
#include "engine/platform/Prefs.h"

namespace autoplay {
namespace {

// A text wider than the column is kept whole; the size test also stops the unsigned subtraction
// from wrapping round to a huge padding.
std::string Column(const std::string& text, int width, bool right) {
  const std::string pad(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, ' ');
  return right ? pad + text : text + pad;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

std::string Line(const std::string& level, const std::string& scene, const std::string& stars,
                 const std::string& seconds, const std::string& result) {
  return Column(level, 5, true) + "  " + Column(scene, 24, false) + "  " + Column(stars, 5, true) + "  " +
         Column(seconds, 7, true) + "  " + result;
}

// The stars the game saved for a level (its latest result), else what the
// map showed.
int SavedStars(int level, int shown) {
  const std::string key = "LevelStars" + std::to_string(level);
  return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key) : shown;
}

}  // namespace

void LevelTable::SawMap(const ScreenView& view) {
  // Entries stay from frame to frame, so a stop that is not in view keeps what was last seen of
  // it. Should both prefixes carry the same number, the group button is read last and wins.
  for (const char* prefix : {"LevelButton", "GroupButton"})
    for (const auto& [level, thing] : view.Numbered(prefix)) {
      mapOpen_[level] = thing->interactable;
      mapStars_[level] = LitStars(*thing->object);
    }
}

std::string LevelTable::MapSummary() const {
  std::string levels, stars;
  for (const auto& [level, open] : mapOpen_) {
    if (!open) continue;
    levels += " " + std::to_string(level);
    // SawMap writes both maps together, so an open level has its stars here.
    stars += " " + std::to_string(mapStars_.at(level));
  }
  if (levels.empty()) return {};
  return "open levels" + levels + ", stars" + stars;
}

LevelTable::Row* LevelTable::Playing() {
  // Zero stands for no level being played, which makes the event methods below do nothing between
  // levels.
  if (playing_ <= 0) return nullptr;
  return &rows_[playing_];
}

void LevelTable::Entered(int level, const std::string& scene, double now) {
  playing_ = level;
  Row& row = rows_[level];
  // A replay starts from an empty row; an earlier finish survives in finished_.
  row = Row{};
  row.state = State::Playing;
  row.scene = scene;
  row.enteredAt = now;
}

void LevelTable::SceneArrived(const std::string& scene) {
  // Once the stars are known the scene stays fixed, so a scene arriving after the result panel
  // does not replace the one it showed in.
  if (Row* row = Playing(); row && row->stars < 0) row->scene = scene;
}

void LevelTable::Finished(int stars, const std::string& scene) {
  Row* row = Playing();
  if (!row) return;
  row->state = State::Finished;
  row->stars = stars;
  row->scene = scene;
  // Copied already here so that FinishedInRun holds as soon as the panel shows. The seconds in
  // this copy are still 0 until the level ends.
  finished_[playing_] = *row;
}

void LevelTable::BackOnMap(double now) {
  Row* row = Playing();
  if (!row) return;
  row->seconds = now - row->enteredAt;
  // A level left for the map before its result panel showed is played
  // again later; it is not finished (unless it was earlier in the run).
  if (row->state == State::Finished) {
    // This second copy adds the time: entered at 100.0 and back at 158.4 gives 58.4 seconds.
    finished_[playing_] = *row;
  } else if (const auto earlier = finished_.find(playing_); earlier != finished_.end()) {
    *row = earlier->second;
  } else {
    // With this state FinishedAtAll may go by the map's stars again, which it does not do for a
    // level in play.
    row->state = State::NotReached;
  }
  playing_ = 0;
}

void LevelTable::Failed(const std::string& reason, const std::string& scene, int last, double now) {
  // The number is kept because playing_ is cleared before finished_ is searched with it.
  const int playing = playing_;
  Row* row = Playing();
  playing_ = 0;
  if (row && row->state == State::Finished) {
    // Its stars shown, the map not back yet: finished all the same.
    row->seconds = now - row->enteredAt;
    finished_[playing] = *row;
    // A null row sends the failure on to the first unfinished level below.
    row = nullptr;
  } else if (const auto earlier = finished_.find(playing); row && earlier != finished_.end()) {
    // Played again after it was finished: it stays as it was finished.
    *row = earlier->second;
    row = nullptr;
  }
  if (row) {
    row->seconds = now - row->enteredAt;
  } else {
    // Not in a level not finished: the next one to play is the one not finished.
    for (int level = 1; level <= last && !row; ++level)
      if (!FinishedAtAll(level)) row = &rows_[level];
    // With levels 1 to `last` all finished, the failure is not noted in any row.
    if (!row) return;
    row->scene = scene;
    // A negative time is printed as "-", since this level was never entered for the attempt.
    row->seconds = -1;
  }
  row->state = State::Failed;
  row->reason = reason;
}

bool LevelTable::FinishedInRun(int level) const { return finished_.count(level) > 0; }

bool LevelTable::FinishedAtAll(int level) const {
  if (FinishedInRun(level)) return true;
  const auto row = rows_.find(level);
  // A level that is being played or has failed in this run is not finished, even when the map
  // shows stars for it.
  if (row != rows_.end() && row->second.state != State::NotReached) return false;
  const auto stars = mapStars_.find(level);
  return stars != mapStars_.end() && stars->second > 0;
}

bool LevelTable::AllFinished(int last) const {
  for (int level = 1; level <= last; ++level)
    if (!FinishedAtAll(level)) return false;
  return true;
}

int LevelTable::finishedInRun() const { return static_cast<int>(finished_.size()); }

std::vector<std::string> LevelTable::Lines(int last) const {
  std::vector<std::string> lines{Line("level", "scene", "stars", "seconds", "result")};
  for (int level = 1; level <= last; ++level) {
    const auto found = rows_.find(level);
    // A level without an entry takes a default row, whose state is NotReached, so the table has a
    // line for it too.
    const Row row = found != rows_.end() ? found->second : Row{};
    const std::string number = std::to_string(level);
    const std::string stars = row.stars >= 0 ? std::to_string(row.stars) : "-";
    switch (row.state) {
      case State::Finished:
        lines.push_back(Line(number, row.scene, stars, Seconds(row.seconds), "finished"));
        break;
      case State::Failed:
        lines.push_back(Line(number, row.scene, stars, row.seconds >= 0 ? Seconds(row.seconds) : "-", row.reason));
        break;
      case State::Playing:
      case State::NotReached:
        if (FinishedAtAll(level))
          lines.push_back(Line(number, "-", std::to_string(SavedStars(level, mapStars_.at(level))), "-",
                               "finished before this run"));
        else
          lines.push_back(Line(number, "-", "-", "-", "not reached"));
        break;
    }
  }
  return lines;
}

}  // namespace autoplay
