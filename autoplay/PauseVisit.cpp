/*
 * Gives the pause dialogue the hand ahead of the scene's strategy. Play first deals with a resume
 * button that can be tapped, then with a tap of its own still waiting, and only then considers the
 * run's one visit. A true result keeps the strategy waiting for that frame.
 */
#include "autoplay/PauseVisit.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace autoplay {
namespace {

constexpr const char* kPause = "PauseButton";
constexpr const char* kResume = "ResumeButton";

}  // namespace

// Recognises its own waiting tap by the target's name, so a tap chosen by a strategy is not
// claimed.
bool PauseVisit::OwnsPendingTap(const Turn& turn) const {
  const engine::SceneObject* pending = turn.hand.pendingTarget();
  return pending && (pending->name() == kPause || pending->name() == kResume);
}

bool PauseVisit::Play(Turn& turn) {
  if (const Tappable* resume = turn.view.FindTappable(kResume)) {
    if (!open_) {
      open_ = true;
      engine::Log::Info("autoplay: the pause dialogue is open in scene " + turn.scene);
    }
    if (turn.hand.holding()) turn.hand.Lift();
    if (!turn.hand.busy()) turn.hand.TapAfterPause(*resume);
    return true;
  }
  if (open_) {
    open_ = false;
    engine::Log::Info("autoplay: the pause dialogue closed, playing on");
  }
  if (OwnsPendingTap(turn)) return true;
  if (visited_ || turn.hand.busy() || turn.hand.holding()) return false;
  const Tappable* pause = turn.view.FindTappable(kPause);
  // A level that already shows its result is left to be finished without a pause.
  if (!pause || turn.view.FindTappable("NextButton")) return false;
  if (!engine::Time::Reached(engine::Time::unscaledTimeAsDouble(), arrivedAt_ + kSettleSeconds)) return false;
  // Set when the tap is chosen, not when it is made, so a run makes one such choice at most.
  visited_ = true;
  turn.hand.TapAfterPause(*pause);
  return true;
}

}  // namespace autoplay
