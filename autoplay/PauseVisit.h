#pragma once
// The pause dialogue, as a child meets it: once a run, in the first level
// that shows a "PauseButton", the child taps it when the hand is free, looks
// at the dialogue and goes on with its "ResumeButton". A pause dialogue that
// is open at any other time (the back key, a stray tap) is closed the same
// way, so the run is never stuck behind it.
#include <string>

#include "autoplay/Strategy.h"

namespace autoplay {

class PauseVisit {
 public:
  // How long the child has been in the level before reaching for the pause.
  static constexpr double kSettleSeconds = 2.0;

  // A new scene arrived.
  void SceneArrived(double now) { arrivedAt_ = now; }
  // Once a frame before the scene's strategy; gives whether it has the hand
  // this frame (the strategy then waits).
  bool Play(Turn& turn);

  bool visited() const { return visited_; }

 private:
  bool OwnsPendingTap(const Turn& turn) const;

  double arrivedAt_ = 0;
  bool visited_ = false;
  bool open_ = false;
};

}  // namespace autoplay
