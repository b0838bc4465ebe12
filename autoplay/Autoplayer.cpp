/*
 * Drives a whole automatic run, from reading the goal to the exit code. The scene listener books
 * the levels entered and finished, while AfterFrame looks at the screen and lets the ad watch, the
 * pause visit or the scene's strategy use the hand. The two meet in tappedLevel_, set from the
 * hand's last level tap and used up on entering the level, and in outcome_, which ends the run
 * once it leaves Playing. Start must come first and Finish last.
 */
#include "autoplay/Autoplayer.h"

#include <cstdio>
#include <set>

#include "autoplay/ScreenView.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace autoplay {
namespace {

// Scenes that an offer may put between the map and a level; arriving in
// them is not arriving in the level.
const std::set<std::string>& Interludes() {
  static const std::set<std::string> scenes = {"RateMeScene", "HomeADSBox"};
  return scenes;
}

double Now() { return engine::Time::unscaledTimeAsDouble(); }

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

}  // namespace

Autoplayer::Autoplayer(AutoplayOptions options, uint64_t seed, Pace pace)
    : options_(std::move(options)), hand_(seed, pace), sceneChanged_(this, &Autoplayer::OnSceneChanged) {}

// The listener points at this object, so it has to leave the static event before the object goes.
Autoplayer::~Autoplayer() { engine::SceneManager::activeSceneChanged().Remove(sceneChanged_); }

bool Autoplayer::Start() {
  std::string error;
  auto goal = ParseGoal(options_.until, options_.fromLevel, error);
  if (!goal) {
    engine::Log::Error("autoplay: " + error);
    return false;
  }
  if (!ResolveScene(*goal, error)) {
    engine::Log::Error("autoplay: " + error);
    return false;
  }
  if (goal->kind == Goal::Kind::Scene) options_.until = goal->scene;  // in the build's spelling
  goal_ = *goal;
  // Removing before adding keeps a second Start from listening twice.
  engine::SceneManager::activeSceneChanged().Remove(sceneChanged_);
  engine::SceneManager::activeSceneChanged().Add(sceneChanged_);
  watch_.Start(Now());
  started_ = true;
  engine::Log::Info("autoplay: playing until " + goal_.Describe() + " from scene " + ActiveScene());
  return true;
}

void Autoplayer::OnSceneChanged(engine::Scene from, engine::Scene to) {
  const std::string fromName = from.IsValid() ? from.name() : "None";
  const std::string toName = to.name();
  engine::Log::Info("autoplay: scene " + fromName + " -> " + toName);
  const double now = Now();
  watch_.SceneSwitched(now);
  pause_.SceneArrived(now);
  // An offer between two scenes is passed over: the switch after it counts
  // from the scene before it.
  if (Interludes().count(toName)) {
    // Map, RateMeScene, then a level scene counts as a switch from Map to the level scene. With
    // two interludes in a row the scene before the first one is kept.
    if (!Interludes().count(fromName)) beforeInterlude_ = fromName;
    return;
  }
  const std::string cameFrom = Interludes().count(fromName) ? beforeInterlude_ : fromName;
  if (toName == "Map") {
    table_.BackOnMap(now);
    if (outcome_ != Outcome::Playing) return;
    if (goal_.kind == Goal::Kind::LevelDone && record_.levelPlayed() >= goal_.level) {
      Reach("level " + std::to_string(record_.levelPlayed()) + " done, back on the map");
    } else if (goal_.kind == Goal::Kind::Game && table_.FinishedInRun(goal_.level)) {
      // The last level is done here, but an earlier one may not be; that ends the run as stuck
      // instead of reached.
      if (table_.AllFinished(goal_.level)) {
        Reach("the whole game: level " + std::to_string(goal_.level) + " done, back on the map");
      } else {
        outcome_ = Outcome::Stuck;
        engine::Log::Error("autoplay: cannot reach " + goal_.Describe() + ": the map is back after level " +
                           std::to_string(goal_.level) + " with an earlier level not finished");
        Fail("out of reach", toName);
      }
    }
    return;
  }
  // Only a switch from the map after a tap on a level counts as entering one. Any other, such as
  // from one level scene to another, goes to the table as a plain arrival.
  if (cameFrom != "Map" || tappedLevel_ <= 0) {
    table_.SceneArrived(toName);
    return;
  }
  record_.SetLevel(tappedLevel_);
  table_.Entered(tappedLevel_, toName, now);
  // Cleared so that a later switch from the map without a new level tap is not booked as this
  // level again.
  tappedLevel_ = 0;
  if (goal_.kind == Goal::Kind::Level && record_.level() >= goal_.level && outcome_ == Outcome::Playing)
    Reach("level " + std::to_string(record_.level()) + " in scene " + toName);
}

void Autoplayer::Reach(const std::string& what) {
  outcome_ = Outcome::Reached;
  engine::Log::Info("autoplay: reached " + what + " after " + std::to_string(engine::Time::frameCount()) +
                    " frames");
}

void Autoplayer::Fail(const std::string& reason, const std::string& scene) {
  // A run for levels gives the table its goal level; other runs give it the level they are in.
  const bool levels = goal_.kind == Goal::Kind::Game || goal_.kind == Goal::Kind::LevelDone;
  table_.Failed(reason, scene, levels ? goal_.level : record_.level(), Now());
}

void Autoplayer::PrintTable() const {
  if (goal_.kind != Goal::Kind::Game && goal_.kind != Goal::Kind::LevelDone) return;
  for (const std::string& line : table_.Lines(goal_.level)) engine::Log::Info("autoplay: " + line);
  if (goal_.kind != Goal::Kind::Game) return;
  const int played = table_.finishedInRun();
  if (outcome_ == Outcome::Reached) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", Now());
    // With goal level 10 and 8 levels finished in this run, the line reports 2 as finished before
    // it.
    engine::Log::Info("autoplay: the whole game done: " + std::to_string(played) +
                      (played == 1 ? " level" : " levels") + " played in this run, " +
                      std::to_string(goal_.level - played) + " finished before it; " + seconds +
                      " simulated seconds");
    return;
  }
  std::string missing;
  for (int level = 1; level <= goal_.level; ++level)
    if (!table_.FinishedAtAll(level)) missing += (missing.empty() ? "level " : ", level ") + std::to_string(level);
  engine::Log::Error("autoplay: the whole game is not done; not finished: " + missing + " (see the table)");
}

bool Autoplayer::AfterFrame() {
  // A goal reached in OnSceneChanged ends the run here, before another input is made. Without a
  // successful Start the run is over at once.
  if (!started_ || outcome_ != Outcome::Playing) return true;
  const std::string scene = ActiveScene();
  if (goal_.kind == Goal::Kind::Scene && scene == goal_.scene) {
    Reach("scene " + scene);
    return true;
  }
  // A strategy, with whatever it remembers, lasts as long as the active scene's name stays the
  // same.
  if (!strategy_ || scene != strategyScene_) {
    strategy_ = Strategies::For(scene);
    strategyScene_ = scene;
  }
  const double now = Now();
  view_.Refresh();
  const ScreenView& view = view_;
  if (scene == "Map") {
    table_.SawMap(view);
    if (const std::string summary = table_.MapSummary(); !mapSummarised_ && !summary.empty()) {
      engine::Log::Info("autoplay: the map shows " + summary);
      mapSummarised_ = true;
    }
  }
  // The signature is made only when the watch compares it.
  if (watch_.awaitingEffect()) watch_.Saw(view.Signature(), now);
  // Taken before hand_.Frame, so that input made there and input made later in this turn both
  // count.
  const int inputsBefore = hand_.inputs();
  if (hand_.Frame(view) && hand_.lastTappedLevel() > 0) tappedLevel_ = hand_.lastTappedLevel();
  Turn turn{view, hand_, options_, record_, scene};
  if (!ads_.Play(turn) && !pause_.Play(turn)) strategy_->Play(turn);
  if (turn.storyMoved) watch_.StoryMoved(now);
  // The number of reports is compared, not the stars, so two levels ending with equal stars both
  // reach the table.
  if (record_.starsReported() != starsSeen_) {
    starsSeen_ = record_.starsReported();
    table_.Finished(record_.lastStars(), record_.lastStarsScene());
  }
  // The view was refreshed before this input, so its signature shows the screen without the
  // effect; Saw gets a later frame's signature to compare.
  if (hand_.inputs() != inputsBefore) watch_.InputMade(view.Signature(), now);
  // Tested before the watch, so a turn that meets both conditions fails once, with the more exact
  // reason.
  if (!turn.outOfReach.empty()) {
    outcome_ = Outcome::Stuck;
    engine::Log::Error("autoplay: cannot reach " + goal_.Describe() + " from scene " + scene + ": " +
                       turn.outOfReach + " (frame " + std::to_string(engine::Time::frameCount()) + ")");
    Fail("out of reach", scene);
  } else if (watch_.stuck(now)) {
    outcome_ = Outcome::Stuck;
    engine::Log::Error("autoplay: stuck in scene " + scene +
                       ": no scene switch and no input that changed anything for " +
                       std::to_string(static_cast<int>(ProgressWatch::kStuckSeconds)) + " s (frame " +
                       std::to_string(engine::Time::frameCount()) + ")");
    Fail("stuck", scene);
  }
  return outcome_ != Outcome::Playing;
}

int Autoplayer::Finish() {
  // Still Playing means the caller stopped running frames: either the game asked to quit, or the
  // frame limit is taken as the reason.
  if (outcome_ == Outcome::Playing) {
    const bool quit = engine::Application::quitRequested();
    const std::string why = quit ? "the game quit" : "the frame limit passed";
    engine::Log::Error("autoplay: " + why + " in scene " + ActiveScene() + " after " +
                       std::to_string(engine::Time::frameCount()) + " frames, before reaching " + goal_.Describe());
    if (!tablePrinted_) Fail(quit ? "the game quit" : "frame limit", ActiveScene());
  }
  // The flag keeps a second Finish from printing the table again; the exit code is the same each
  // time.
  if (!tablePrinted_) PrintTable();
  tablePrinted_ = true;
  switch (outcome_) {
    case Outcome::Reached:
      return 0;
    case Outcome::Stuck:
      return kExitStuck;
    case Outcome::Playing:
      break;
  }
  return kExitFrameLimit;
}

}  // namespace autoplay
