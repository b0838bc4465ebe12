#include "autoplay/Autoplayer.h"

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

Autoplayer::~Autoplayer() { engine::SceneManager::activeSceneChanged().Remove(sceneChanged_); }

bool Autoplayer::Start() {
  std::string error;
  auto goal = ParseGoal(options_.until, options_.fromLevel, error);
  if (!goal) {
    engine::Log::Error("autoplay: " + error);
    return false;
  }
  if (goal->kind == Goal::Kind::Scene && !engine::SceneManager::IsInBuild(goal->scene)) {
    engine::Log::Error("autoplay: the build has no scene \"" + goal->scene + "\" to play until");
    return false;
  }
  goal_ = *goal;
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
  watch_.SceneSwitched(Now());
  pause_.SceneArrived(Now());
  if (goal_.kind == Goal::Kind::LevelDone && toName == "Map" && record_.levelPlayed() >= goal_.level &&
      outcome_ == Outcome::Playing) {
    Reach("level " + std::to_string(record_.levelPlayed()) + " done, back on the map");
    return;
  }
  if (fromName != "Map" || toName == "Map" || tappedLevel_ <= 0 || Interludes().count(toName)) return;
  record_.SetLevel(tappedLevel_);
  tappedLevel_ = 0;
  if (goal_.kind == Goal::Kind::Level && record_.level() >= goal_.level && outcome_ == Outcome::Playing)
    Reach("level " + std::to_string(record_.level()) + " in scene " + toName);
}

void Autoplayer::Reach(const std::string& what) {
  outcome_ = Outcome::Reached;
  engine::Log::Info("autoplay: reached " + what + " after " + std::to_string(engine::Time::frameCount()) +
                    " frames");
}

bool Autoplayer::AfterFrame() {
  if (!started_ || outcome_ != Outcome::Playing) return true;
  const std::string scene = ActiveScene();
  if (goal_.kind == Goal::Kind::Scene && scene == goal_.scene) {
    Reach("scene " + scene);
    return true;
  }
  if (!strategy_ || scene != strategyScene_) {
    strategy_ = Strategies::For(scene);
    strategyScene_ = scene;
  }
  const double now = Now();
  const ScreenView view = ScreenView::Look();
  const std::string screen = view.Signature();
  watch_.Saw(screen, now);
  const int inputsBefore = hand_.inputs();
  if (hand_.Frame(view) && hand_.lastTappedLevel() > 0) tappedLevel_ = hand_.lastTappedLevel();
  Turn turn{view, hand_, options_, record_, scene};
  if (!ads_.Play(turn) && !pause_.Play(turn)) strategy_->Play(turn);
  if (turn.storyMoved) watch_.StoryMoved(now);
  if (hand_.inputs() != inputsBefore) watch_.InputMade(screen, now);
  if (!turn.outOfReach.empty()) {
    outcome_ = Outcome::Stuck;
    engine::Log::Error("autoplay: cannot reach " + goal_.Describe() + " from scene " + scene + ": " +
                       turn.outOfReach + " (frame " + std::to_string(engine::Time::frameCount()) + ")");
  } else if (watch_.stuck(now)) {
    outcome_ = Outcome::Stuck;
    engine::Log::Error("autoplay: stuck in scene " + scene +
                       ": no scene switch and no input that changed anything for " +
                       std::to_string(static_cast<int>(ProgressWatch::kStuckSeconds)) + " s (frame " +
                       std::to_string(engine::Time::frameCount()) + ")");
  }
  return outcome_ != Outcome::Playing;
}

int Autoplayer::Finish() {
  switch (outcome_) {
    case Outcome::Reached:
      return 0;
    case Outcome::Stuck:
      return kExitStuck;
    case Outcome::Playing:
      break;
  }
  const std::string why = engine::Application::quitRequested() ? "the game quit" : "the frame limit passed";
  engine::Log::Error("autoplay: " + why + " in scene " + ActiveScene() + " after " +
                     std::to_string(engine::Time::frameCount()) + " frames, before reaching " + goal_.Describe());
  return kExitFrameLimit;
}

}  // namespace autoplay
