#pragma once
// The run's account of the levels of the road, printed as a table at its
// end: for each level the scene its result panel showed in, its stars, and
// the simulated seconds from leaving the map for it until the map was back.
// A level the map shows with stars that this run has not played counts as
// finished before the run (a run resumed, or started from a later level),
// with the stars the game saved for it (the map lights at most three); a
// level the run could not finish carries the reason (stuck, frame limit,
// out of reach). A level finished in this run stays finished: a failure while
// it is played again goes to the first level not finished, if any.
#include <map>
#include <string>
#include <vector>

#include "autoplay/ScreenView.h"

namespace autoplay {

class LevelTable {
 public:
  enum class State { NotReached, Playing, Finished, Failed };

  struct Row {
    State state = State::NotReached;
    // The level's scene as last seen: its game once its stars were shown.
    std::string scene;
    // -1 until its result panel showed.
    int stars = -1;
    double enteredAt = 0;
    // From the map left to the map back, or to the failure; -1 for a level
    // failed before it was entered.
    double seconds = 0;
    std::string reason;
  };

  // A frame of the map: which stops ("LevelButton<N>", "GroupButton<N>")
  // can be pressed and how many of their stars are lit.
  void SawMap(const ScreenView& view);
  // What the map showed, in one line: "open levels 1 2 3, stars 3 3 0";
  // empty while it showed no open stop.
  std::string MapSummary() const;

  // The map was left for the level's first scene.
  void Entered(int level, const std::string& scene, double now);
  // Another scene of the level being played arrived.
  void SceneArrived(const std::string& scene);
  // The level being played showed its result panel.
  void Finished(int stars, const std::string& scene);
  // The map is back: the level being played (finished or not) ends there.
  void BackOnMap(double now);
  // The run ends without its goal: the level being played, else the first
  // of levels 1 to `last` not finished, is marked with the reason.
  void Failed(const std::string& reason, const std::string& scene, int last, double now);

  bool FinishedInRun(int level) const;
  // Finished in this run, or shown with stars on the map before it.
  bool FinishedAtAll(int level) const;
  // Levels 1 to `last` all finished at all.
  bool AllFinished(int last) const;
  // Levels played to their result panel in this run.
  int finishedInRun() const;

  // The table of levels 1 to `last`: a header line, then one line a level:
  //   level  scene                     stars  seconds  result
  //       1  OllopRoom                     5     58.4  finished
  //       2  -                             3        -  finished before this run
  //       3  DadRoom                       -     61.0  stuck
  //       4  -                             -        -  not reached
  std::vector<std::string> Lines(int last) const;

 private:
  Row* Playing();

  std::map<int, Row> rows_;
  // The rows of the levels finished in this run, as they were finished.
  std::map<int, Row> finished_;
  int playing_ = 0;
  std::map<int, int> mapStars_;
  std::map<int, bool> mapOpen_;
};

}  // namespace autoplay
