// The strategies of the scenes that need no choosing: the start scene, the
// cutscenes and every scene without a strategy of its own.
#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"
#include "engine/objects/SceneObject.h"
#include "engine/scenes/SceneManager.h"

namespace autoplay {
namespace {

// Waits: the start scene moves on by itself.
class WaitStrategy final : public Strategy {
 public:
  void Play(Turn&) override {}
};

// Watches the shorts to their end, or taps "SkipButton" when asked to skip.
// Each new picture of the story (another short shown) is progress.
class CutsceneStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    std::string& shown = ShownShorts();
    if (shown != lastShown_) {
      turn.storyMoved = !lastShown_.empty() || !shown.empty();
      lastShown_.swap(shown);
    }
    if (!turn.options.skipCutscenes || turn.hand.busy()) return;
    if (const Tappable* skip = turn.view.FindTappable("SkipButton")) turn.hand.TapAfterPause(*skip);
  }

 private:
  // The names of the scene's shown story pictures (objects named
  // "short_..." at the top of the scene), in order.
  // Written into a kept buffer: asked every frame.
  std::string& ShownShorts() {
    shown_.clear();
    for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (root->activeInHierarchy() && root->name().rfind("short_", 0) == 0) shown_.append(root->name()).append(";");
    return shown_;
  }

  std::string lastShown_;
  std::string shown_;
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
