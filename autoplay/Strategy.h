#pragma once
// One small strategy per kind of scene: each frame it looks at the screen and
// may hand the hand something to tap. The active scene's name picks it: a
// strategy registered for that name, else one registered for a kind of
// scene whose test the name passes (in the order registered), else the
// default (wait; go on from a result panel).
//
// A mini-game adds its own from its own file:
//   static autoplay::StrategyRegistration stairs("Stairs", [] { return std::make_unique<StairsStrategy>(); });
#include <functional>
#include <memory>
#include <string>

#include "autoplay/AutoplayOptions.h"
#include "autoplay/Hand.h"
#include "autoplay/ScreenView.h"

namespace autoplay {

// What the run knows and prints beyond one scene.
class RunRecord {
 public:
  // The level chosen last on the map whose scene was arrived in; 0 before.
  int level() const { return level_; }
  void SetLevel(int level) { level_ = level; }
  // Prints "autoplay: level N stars S" ("autoplay: scene X stars S" while
  // no level is known) and keeps the level as played.
  void ReportStars(int stars, const std::string& scene);
  // The last level whose stars were reported; 0 before.
  int levelPlayed() const { return levelPlayed_; }
  // Result panels reported so far, and the last one's stars and scene.
  int starsReported() const { return starsReported_; }
  int lastStars() const { return lastStars_; }
  const std::string& lastStarsScene() const { return lastStarsScene_; }
  // The child pressed the back key on the main menu once this run.
  bool backKeyTried() const { return backKeyTried_; }
  void SetBackKeyTried() { backKeyTried_ = true; }

 private:
  int level_ = 0;
  int levelPlayed_ = 0;
  int starsReported_ = 0;
  int lastStars_ = 0;
  std::string lastStarsScene_;
  bool backKeyTried_ = false;
};

// One frame's look and the means to act.
struct Turn {
  const ScreenView& view;
  Hand& hand;
  const AutoplayOptions& options;
  RunRecord& record;
  // The active scene's name.
  const std::string& scene;
  // Set by a strategy that sees its scene move on (a story's next picture,
  // a thing found, a box caught, the road run further): that counts as
  // progress, as a child watching or playing it is not stuck. Set it only
  // for what visibly advanced, never every frame.
  bool storyMoved = false;
  // Set by a strategy that sees the run's goal cannot be reached from here
  // (what it needs will not come): why. The run then ends as stuck, at once.
  std::string outOfReach{};

  bool clumsy() const { return options.style == Style::Clumsy; }
};

// A clumsy child's slip: about one choice in `oneIn` goes wrong (never for
// a steady child). Drawn from the hand's generator.
bool Slips(Turn& turn, int oneIn = 3);
// A slip made: a tap on an empty spot of the screen (nothing tappable under
// it) or a wait of one to three seconds.
void Fumble(Turn& turn);

class Strategy {
 public:
  virtual ~Strategy() = default;
  // Once a frame, after the frame ran. Acts only through turn.hand.
  virtual void Play(Turn& turn) = 0;
};

using StrategyFactory = std::function<std::unique_ptr<Strategy>()>;
using SceneTest = std::function<bool(const std::string& scene)>;

class Strategies {
 public:
  Strategies() = delete;
  // The strategy of the scene with this name (a later one replaces it).
  static void Register(const std::string& scene, StrategyFactory make);
  // The strategy of every scene whose name passes the test.
  static void RegisterKind(SceneTest test, StrategyFactory make);
  // A new strategy for a visit of the scene.
  static std::unique_ptr<Strategy> For(const std::string& scene);
};

// The fallback of scenes without a strategy of their own.
std::unique_ptr<Strategy> MakeDefaultStrategy();

struct StrategyRegistration {
  StrategyRegistration(const std::string& scene, StrategyFactory make) {
    Strategies::Register(scene, std::move(make));
  }
  StrategyRegistration(SceneTest test, StrategyFactory make) {
    Strategies::RegisterKind(std::move(test), std::move(make));
  }
};

}  // namespace autoplay
