// The scenes an offer puts between the map and a level: the rate-the-app
// dialogue, which the child closes, and the home-ads chest, which the child
// opens, turns every card over once and closes.
#include <string>
#include <vector>

#include "autoplay/Strategy.h"

namespace autoplay {
namespace {

class RateMeStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (turn.hand.busy()) return;
    if (const Tappable* close = turn.view.FindTappable("CloseButton")) turn.hand.TapAfterPause(*close);
  }
};

class ChestStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (turn.hand.busy()) return;
    if (const Tappable* chest = turn.view.FindTappable("ChestButton"); chest && !opened_) {
      opened_ = true;
      turn.hand.TapAfterPause(*chest);
      return;
    }
    // Each card once: a second tap on an open card would open its store page.
    for (const Tappable& card : turn.view.tappables()) {
      if (card.name != "CardButton" || !card.tappable() || Turned(card)) continue;
      turned_.push_back(card.object);
      turn.hand.TapAfterPause(card);
      return;
    }
    if (const Tappable* close = turn.view.FindTappable("CloseButton")) turn.hand.TapAfterPause(*close);
  }

 private:
  bool Turned(const Tappable& card) const {
    for (const auto& seen : turned_)
      if (seen.get() == card.object.get()) return true;
    return false;
  }

  bool opened_ = false;
  std::vector<engine::Ref<engine::SceneObject>> turned_;
};

const StrategyRegistration rateMe("RateMeScene", [] { return std::make_unique<RateMeStrategy>(); });
const StrategyRegistration chest("HomeADSBox", [] { return std::make_unique<ChestStrategy>(); });

}  // namespace
}  // namespace autoplay
