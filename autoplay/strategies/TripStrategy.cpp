// The trip ("Trip"): the car drives itself to the right along a four-lane
// road; "UpButton" and "DownButton" move it one lane. The child looks at
// what comes towards the car: obstacles, puddles and pits ("Obstacle",
// "Paddle", "Holdback") to steer away from, bonus clocks and speed arrows
// ("Bonus", "Arrow") to steer towards. After a pit the tyre is flat, the
// lane buttons go and the pump comes next to the car: the child taps it
// stroke after stroke until it goes away again. A clumsy child taps late,
// takes the wrong lane now and then, or looks away; the countdown still ends
// the level.
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"
#include "engine/ui/Image.h"

namespace autoplay {
namespace {

// The road's rows (world y of the car's body and of the things on them),
// top first; the up button moves the car one row up.
constexpr std::array<float, 4> kRows{-0.55f, -1.4f, -2.2f, -3.0f};
constexpr const char* kDangers[] = {"Obstacle", "Paddle", "Holdback"};
constexpr const char* kGoodies[] = {"Bonus", "Arrow"};
// Ahead of the car's body centre (world x): a thing nearer than kHitting on
// the car's own row is being hit already; one within kLookAhead must be
// steered around; a goody within kReachAhead is worth a lane.
constexpr float kHitting = 1.2f;
constexpr float kLookAhead = 4.5f;
constexpr float kReachAhead = 6.5f;
// A row being changed into must be clear from this far behind the body
// centre (the car is 1.6 long).
constexpr float kBehind = -1.6f;
// The rest after a lane tap: the lane change takes 0.2 s.
constexpr double kAfterLaneTap = 0.3;
// A pump stroke lasts 0.6 s; a tap during it does nothing.
constexpr double kAfterPumpTap = 0.75;
constexpr float kPumpGrown = 0.99f;
// The countdown dial moving on this much is the game moving on.
constexpr float kDialStep = 0.05f;

int RowOf(float y) {
  int best = 0;
  for (int row = 1; row < static_cast<int>(kRows.size()); ++row)
    if (std::fabs(y - kRows[row]) < std::fabs(y - kRows[best])) best = row;
  return best;
}

bool NamedAmong(const std::string& name, const auto& names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

class TripStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    WatchDial(turn);
    if (panel_.Play(turn)) return;
    if (turn.hand.busy()) return;
    const ShownPicture* car = turn.view.FindPicture("Car");
    if (!car) return;
    const engine::Vector3 body = ScreenToWorld(car->centre);
    const Tappable* up = turn.view.FindTappable("UpButton");
    const Tappable* down = turn.view.FindTappable("DownButton");
    if (!up && !down) {
      PumpIfAsked(turn);
      return;
    }
    const std::optional<int> move = ChooseMove(turn, body);
    if (!move) return;
    if (Slips(turn)) {
      Slip(turn, *move, up, down);
      return;
    }
    const Tappable* button = *move < 0 ? up : down;
    if (button) turn.hand.TapAt(button->centre, kAfterLaneTap);
  }

 private:
  // What lies on a row ahead of the car.
  struct Row {
    // The nearest danger's distance ahead from `from` on (none: far).
    float danger = 1e9f;
    bool goody = false;
  };

  std::array<Row, 4> Look(const Turn& turn, const engine::Vector3& body, float from) const {
    std::array<Row, 4> rows{};
    for (const ShownPicture& p : turn.view.pictures()) {
      if (p.kind != ShownPicture::Kind::Sprite) continue;
      const bool danger = NamedAmong(p.name, kDangers);
      if (!danger && !NamedAmong(p.name, kGoodies)) continue;
      const float ahead = p.world.x - body.x;
      Row& row = rows[RowOf(p.world.y)];
      if (danger && ahead >= from && ahead <= kLookAhead) row.danger = std::fmin(row.danger, ahead);
      if (!danger && ahead > kHitting && ahead <= kReachAhead) row.goody = true;
    }
    return rows;
  }

  // -1 up a row, +1 down a row, none to stay.
  std::optional<int> ChooseMove(const Turn& turn, const engine::Vector3& body) const {
    const int at = RowOf(body.y);
    const std::array<Row, 4> own = Look(turn, body, kHitting);
    const std::array<Row, 4> beside = Look(turn, body, kBehind);
    const bool blocked = own[at].danger < 1e9f;
    std::optional<int> best;
    int bestScore = 0;
    for (int step : {-1, 1}) {
      const int row = at + step;
      if (row < 0 || row >= static_cast<int>(kRows.size())) continue;
      const bool clear = beside[row].danger >= 1e9f;
      if (!clear) continue;
      // A goody one row further on is reached through this one.
      const int further = row + step;
      const bool goodyBeyond = further >= 0 && further < static_cast<int>(kRows.size()) && beside[further].goody &&
                               beside[further].danger >= 1e9f;
      int score = (blocked ? 4 : 0) + (beside[row].goody ? 2 : 0) + (goodyBeyond && !own[at].goody ? 1 : 0);
      if (own[at].goody && !blocked) score = 0;
      if (score > bestScore) {
        bestScore = score;
        best = step;
      }
    }
    if (!best && blocked) {
      // Nowhere clear: the row beside whose danger is furthest away.
      float furthest = own[at].danger;
      for (int step : {-1, 1}) {
        const int row = at + step;
        if (row < 0 || row >= static_cast<int>(kRows.size())) continue;
        if (beside[row].danger > furthest) {
          furthest = beside[row].danger;
          best = step;
        }
      }
    }
    return best;
  }

  // A clumsy child's slip on a lane change: late, the wrong way, or not at all.
  static void Slip(Turn& turn, int move, const Tappable* up, const Tappable* down) {
    const double draw = turn.hand.Draw();
    const Tappable* right = move < 0 ? up : down;
    const Tappable* wrong = move < 0 ? down : up;
    if (draw < 0.4 && right) {
      turn.hand.TapAfterPause(*right);
    } else if (draw < 0.7 && wrong) {
      turn.hand.TapAt(wrong->centre, kAfterLaneTap);
    } else {
      Fumble(turn);
    }
  }

  // The pump, once it stands grown next to the flat car: one tap a stroke.
  static void PumpIfAsked(Turn& turn) {
    const ShownPicture* pump = turn.view.FindPicture("Pump");
    if (!pump || pump->object->transform().localScale().x < kPumpGrown) return;
    if (Slips(turn, 4)) {
      Fumble(turn);
      return;
    }
    turn.hand.TapAt(pump->centre, kAfterPumpTap);
  }

  void WatchDial(Turn& turn) {
    const ShownPicture* dial = turn.view.FindPicture("DialFill");
    if (!dial) return;
    const auto* image = dial->object->GetComponent<engine::Image>();
    if (!image) return;
    if (std::fabs(image->fillAmount() - dialSeen_) >= kDialStep) {
      dialSeen_ = image->fillAmount();
      turn.storyMoved = true;
    }
  }

  ResultPanelWatch panel_;
  float dialSeen_ = 0;
};

const StrategyRegistration trip("Trip", [] { return std::make_unique<TripStrategy>(); });

}  // namespace
}  // namespace autoplay
