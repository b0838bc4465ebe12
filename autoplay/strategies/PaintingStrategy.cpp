// The painting ("PremiumGame"): the picture is rubbed free with a finger
// dragged across it, one row after another from the bottom up (and again
// from the bottom, a little higher, should the rows run out), until the game
// shows the whole picture and its "NextButton". A clumsy child now and then
// drags beside the picture or looks on; the picture is still uncovered.
#include <algorithm>
#include <string>

#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"

namespace autoplay {
namespace {

// Rows across the picture's height, each rubbed in this many frames.
constexpr int kRows = 7;
constexpr int kStrokeFrames = 20;
// Pixels in from the picture's sides where a stroke starts and ends.
constexpr float kSideInset = 10;
// How far below the picture a missed stroke goes (more than a stroke's reach).
constexpr float kMissBy = 80;

class PaintingStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (panel_.Play(turn) || turn.hand.busy()) return;
    const ShownPicture* picture = turn.view.FindPicture("Picture");
    if (!picture) return;
    const engine::Rect& r = picture->screenRect;
    if (Slips(turn)) {
      if (turn.hand.Draw() < 0.5) {
        // A stroke below the picture, too far off to rub any of it.
        const float y = std::max(1.0f, r.y - kMissBy);
        turn.hand.Drag({r.x, y}, {r.xMax(), y}, kStrokeFrames);
      } else {
        Fumble(turn);
      }
      return;
    }
    const float step = r.height / kRows;
    const int row = row_ % kRows;
    const int pass = row_ / kRows;
    const float y = r.y + step * (row + 0.5f) + step * 0.5f * static_cast<float>(pass % 2);
    turn.hand.Drag({r.x + kSideInset, y}, {r.xMax() - kSideInset, y}, kStrokeFrames);
    ++row_;
  }

 private:
  ResultPanelWatch panel_;
  int row_ = 0;
};

const StrategyRegistration painting("PremiumGame", [] { return std::make_unique<PaintingStrategy>(); });

}  // namespace
}  // namespace autoplay
