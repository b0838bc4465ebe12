// The strategies of the scenes that need no choosing: the start scene, the
// cutscenes and every scene without a strategy of its own.
#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"

namespace autoplay {
namespace {

// Waits: the start scene moves on by itself.
class WaitStrategy final : public Strategy {
 public:
  void Play(Turn&) override {}
};

// Watches the shorts to their end, or taps "SkipButton" when asked to skip.
class CutsceneStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (!turn.options.skipCutscenes || turn.hand.busy()) return;
    if (const Tappable* skip = turn.view.FindTappable("SkipButton")) turn.hand.TapAfterPause(*skip);
  }
};

// Waits for the scene to end; goes on from a result panel.
class DefaultStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override { panel_.Play(turn); }

 private:
  ResultPanelWatch panel_;
};

bool IsCutscene(const std::string& scene) {
  static const std::string suffix = "CutScene";
  return scene.size() > suffix.size() && scene.compare(scene.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const StrategyRegistration initScene("InitScene", [] { return std::make_unique<WaitStrategy>(); });
const StrategyRegistration cutscenes(&IsCutscene, [] { return std::make_unique<CutsceneStrategy>(); });

}  // namespace

std::unique_ptr<Strategy> MakeDefaultStrategy() { return std::make_unique<DefaultStrategy>(); }

}  // namespace autoplay
