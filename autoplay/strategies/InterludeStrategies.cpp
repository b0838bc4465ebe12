// The scenes an offer puts between the map and a level: the rate-the-app
// dialogue, which the child closes, and the home-ads chest, which the child
// opens, turns every card over, and closes once the chest lets it.
#include <string>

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
    // Tapped again while nothing comes of it: the chest counts a tap only
    // once it has settled, and opens once.
    if (const Tappable* chest = turn.view.FindTappable("ChestButton")) {
      turn.hand.TapAfterPause(*chest);
      return;
    }
    // The backdrop behind the cards answers taps once every card has been
    // turned, whether it showed its game or turned back without one (its
    // icon never came): then the child has seen the cards and closes the
    // chest. Its middle is under the cards, so the child taps near its corner.
    const Tappable* close = turn.view.Find("CloseButton");
    if (close && close->interactable && close->visible) {
      if (!looked_) {
        looked_ = true;
        turn.hand.Pause(1.0);
        return;
      }
      const engine::Rect& r = close->screenRect;
      turn.hand.TapAt({r.x + r.width * 0.1f, r.y + r.height * 0.1f});
      return;
    }
    // Until then each card until it shows its game: one that had no game
    // yet turns back and is tried again; an open card is left alone, since
    // a tap on it would open its store page.
    for (const Tappable& card : turn.view.tappables()) {
      if (card.name != "CardButton" || !card.tappable() || ShowsOpenFace(turn.view, card)) continue;
      turn.hand.TapAfterPause(card);
      return;
    }
  }

 private:
  bool looked_ = false;
  static constexpr const char* kOpenFace = "CardOpen";

  static bool ShowsOpenFace(const ScreenView& view, const Tappable& card) {
    for (const ShownPicture& picture : view.pictures())
      if (picture.object.get() == card.object.get() && picture.picture == kOpenFace) return true;
    return false;
  }
};

const StrategyRegistration rateMe("RateMeScene", [] { return std::make_unique<RateMeStrategy>(); });
const StrategyRegistration chest("HomeADSBox", [] { return std::make_unique<ChestStrategy>(); });

}  // namespace
}  // namespace autoplay
