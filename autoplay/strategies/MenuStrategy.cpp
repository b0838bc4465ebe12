// The main menu: once a run the child first presses the back key, looks at
// the question that comes up and presses it again to close it; then it taps
// the button of the mode asked for, and the menu goes on to the map by
// itself.
#include "autoplay/Strategy.h"
#include "engine/core/Time.h"

namespace autoplay {
namespace {

// A child looks at the quit question this long before closing it, and
// waits for it this long before giving up on it.
constexpr double kLookSeconds = 1.5;
constexpr double kWaitSeconds = 2.0;

class MenuStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (turn.hand.busy()) return;
    const Tappable* mode = turn.view.FindTappable(turn.options.mode == Mode::Hard ? "HardModeButton" : "EasyModeButton");
    const bool questionShown = turn.view.FindTappable("AcceptButton") != nullptr;
    const double now = engine::Time::unscaledTimeAsDouble();
    if (step_ == Step::Start) {
      if (!mode) return;
      if (!turn.record.backKeyTried()) {
        turn.record.SetBackKeyTried();
        turn.hand.TapKey(engine::KeyCode::Escape);
        askedAt_ = now;
        step_ = Step::Asked;
        return;
      }
      step_ = Step::Done;
    }
    if (step_ == Step::Asked) {
      if (questionShown) {
        shownAt_ = now;
        step_ = Step::Looking;
      } else if (engine::Time::Reached(now, askedAt_ + kWaitSeconds)) {
        step_ = Step::Done;  // no question on this menu
      } else {
        return;
      }
    }
    if (step_ == Step::Looking) {
      if (!engine::Time::Reached(now, shownAt_ + kLookSeconds)) return;
      turn.hand.TapKey(engine::KeyCode::Escape);
      step_ = Step::Done;
      return;
    }
    if (mode && !questionShown) turn.hand.TapAfterPause(*mode);
  }

 private:
  enum class Step { Start, Asked, Looking, Done };
  Step step_ = Step::Start;
  double askedAt_ = 0;
  double shownAt_ = 0;
};

const StrategyRegistration menu("MainMenu", [] { return std::make_unique<MenuStrategy>(); });

}  // namespace
}  // namespace autoplay
