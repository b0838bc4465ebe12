// The binoculars ("BinocularsOne", "BinocularsTwo", "BinocularsTree" and
// "Binoculars"): the panorama pans while a finger is held, toward the half
// of the screen it is held on, on each axis. The child holds the finger on
// the side of the next red radar dot ("Center", the first still shown on the
// panorama in play) until the dot is under the view at the centre; on an
// axis where the dot is centred already the finger rocks between the halves,
// so that axis stays put. With no dot to go for (a find being shown, the
// next panorama coming) the finger is lifted. A dot gone is a find: the game
// moved on. A clumsy child now and then holds the wrong way for a moment, or
// lifts the finger and looks on; every thing is still found in the end.
#include <string>

#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/scenes/SceneManager.h"

namespace autoplay {
namespace {

// Screen pixels from the centre within which a dot counts as centred.
constexpr float kCentred = 20;
// How far in from the screen's edge the finger is held.
constexpr float kInset = 100;
// A clumsy child's slips are chosen this often, and a wrong hold lasts this long.
constexpr double kChoiceSeconds = 1.5;
constexpr double kWrongSeconds = 1.0;

struct Dots {
  engine::SceneObject* next = nullptr;
  int shown = 0;
};

// The radar dots of the panoramas in play ("Levels" holds them; a dot is
// the first child of a thing to find).
Dots RadarDots() {
  Dots dots;
  for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    if (root->name() != "Levels" || !root->activeInHierarchy()) continue;
    for (int p = 0; p < root->transform().childCount(); ++p) {
      engine::Transform* panorama = root->transform().GetChild(p);
      if (!panorama->gameObject().activeSelf()) continue;
      for (int i = 0; i < panorama->childCount(); ++i) {
        engine::Transform* dot = panorama->GetChild(i)->Find("Center");
        if (!dot || !dot->gameObject().activeSelf()) continue;
        if (!dots.next) dots.next = &dot->gameObject();
        ++dots.shown;
      }
    }
  }
  return dots;
}

class BinocularsStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (panel_.Play(turn)) {
      turn.hand.Lift();
      return;
    }
    const Dots dots = RadarDots();
    if (dots.shown != shownDots_) {
      // A find (its dot gone) or a new panorama (its dots shown).
      if (shownDots_ >= 0) turn.storyMoved = true;
      shownDots_ = dots.shown;
    }
    if (!dots.next || turn.hand.busy()) {
      turn.hand.Lift();
      return;
    }
    const double now = engine::Time::unscaledTimeAsDouble();
    const bool wrongWay = !engine::Time::Reached(now, wrongUntil_);
    if (turn.clumsy() && !wrongWay && engine::Time::Reached(now, nextChoice_)) {
      nextChoice_ = now + kChoiceSeconds;
      if (Slips(turn, 4)) {
        if (turn.hand.Draw() < 0.5) {
          wrongUntil_ = now + kWrongSeconds;
        } else {
          turn.hand.Lift();
          Fumble(turn);
          return;
        }
      }
    }
    Steer(turn, *dots.next, !engine::Time::Reached(now, wrongUntil_));
  }

 private:
  void Steer(Turn& turn, const engine::SceneObject& dot, bool wrongWay) {
    const engine::Vector2 at = WorldToScreen(dot.transform().position());
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    rock_ = !rock_;
    auto side = [&](float position, float middle, float low, float high) {
      if (position < middle - kCentred) return wrongWay ? high : low;
      if (position > middle + kCentred) return wrongWay ? low : high;
      return rock_ ? low : high;
    };
    turn.hand.Hold({side(at.x, width / 2, kInset, width - kInset), side(at.y, height / 2, kInset, height - kInset)});
  }

  ResultPanelWatch panel_;
  int shownDots_ = -1;
  bool rock_ = false;
  double nextChoice_ = 0;
  double wrongUntil_ = 0;
};

bool IsBinoculars(const std::string& scene) { return scene.rfind("Binoculars", 0) == 0 && scene != "BinocularsCutScene"; }

const StrategyRegistration binoculars(&IsBinoculars, [] { return std::make_unique<BinocularsStrategy>(); });

}  // namespace
}  // namespace autoplay
