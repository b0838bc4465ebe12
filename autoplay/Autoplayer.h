#pragma once
// The automatic player: after every frame it looks at the screen, lets the
// active scene's strategy choose, and acts through injected input only. It
// prints each scene switch ("autoplay: scene A -> B") and each level's stars,
// and ends the run when the goal is reached or when it is stuck (see
// ProgressWatch.h); a run for levels done prints the table of its levels
// at the end (see LevelTable.h). The caller runs the frames:
//
//   Autoplayer player(options, seed);
//   if (!player.Start()) return 2;
//   for (int f = 0; f < limit; ++f) {
//     World::Step(delta);
//     if (player.AfterFrame()) break;
//   }
//   return player.Finish();
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/AdWatch.h"
#include "autoplay/AutoplayOptions.h"
#include "autoplay/Goal.h"
#include "autoplay/Hand.h"
#include "autoplay/LevelTable.h"
#include "autoplay/PauseVisit.h"
#include "autoplay/ProgressWatch.h"
#include "autoplay/ScreenView.h"
#include "autoplay/Strategy.h"
#include "engine/core/Delegate.h"
#include "engine/scenes/SceneManager.h"

namespace autoplay {

class Autoplayer {
 public:
  enum class Outcome { Playing, Reached, Stuck };
  static constexpr int kExitStuck = 3;
  static constexpr int kExitFrameLimit = 4;

  Autoplayer(AutoplayOptions options, uint64_t seed, Pace pace = {});
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // Reads the goal and starts watching, from the scene that is active now.
  // False (with an error line) when the goal is no level and no scene of
  // the build.
  bool Start();
  // Once after every frame: looks, acts, and gives whether the run is over.
  bool AfterFrame();
  // After the last frame: 0 when the goal was reached; else the reason is
  // logged as an error and a non-zero code comes back (stuck, or the frames
  // ran out first).
  int Finish();

  Outcome outcome() const { return outcome_; }
  const Goal& goal() const { return goal_; }
  const Hand& hand() const { return hand_; }
  const RunRecord& record() const { return record_; }
  const LevelTable& table() const { return table_; }

 private:
  void OnSceneChanged(engine::Scene from, engine::Scene to);
  void Reach(const std::string& what);
  void Fail(const std::string& reason, const std::string& scene);
  void PrintTable() const;

  AutoplayOptions options_;
  Goal goal_;
  Hand hand_;
  RunRecord record_;
  LevelTable table_;
  int starsSeen_ = 0;
  bool mapSummarised_ = false;
  bool tablePrinted_ = false;
  // The scene before an interlude (an offer between the map and a level).
  std::string beforeInterlude_;
  ProgressWatch watch_;
  AdWatch ads_;
  PauseVisit pause_;
  // Looked at again after every frame, keeping its buffers.
  ScreenView view_;
  std::unique_ptr<Strategy> strategy_;
  std::string strategyScene_;
  // The level chosen by the last tap that chose one (on the map).
  int tappedLevel_ = 0;
  Outcome outcome_ = Outcome::Playing;
  bool started_ = false;
  engine::Delegate<void(engine::Scene, engine::Scene)> sceneChanged_;
};

}  // namespace autoplay
