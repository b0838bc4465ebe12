// The main menu: tap the button of the mode asked for; the menu then goes on
// to the map by itself.
#include "autoplay/Strategy.h"

namespace autoplay {
namespace {

class MenuStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (turn.hand.busy()) return;
    const char* name = turn.options.mode == Mode::Hard ? "HardModeButton" : "EasyModeButton";
    if (const Tappable* button = turn.view.FindTappable(name)) turn.hand.TapAfterPause(*button);
  }
};

const StrategyRegistration menu("MainMenu", [] { return std::make_unique<MenuStrategy>(); });

}  // namespace
}  // namespace autoplay
