// The hidden-object rooms. The child looks at the task panel along the top of
// the screen and finds each asked picture among the room's pictures: a thing
// that answers a tap is tapped; where the things do not and baskets stand in
// the room ("Target0", "Target1"), each is dragged into a basket, the nearer
// first, and one that glides back goes to the other. A thing under a cover
// ("Cover<n>") is not seen: when nothing asked shows, the child lifts a cover;
// with none left it taps the hint button and takes the thing the arrow
// points at. On the result panel it goes on.
//
// A clumsy child now and then taps beside the thing, drops it short of the
// basket, taps a thing not asked for, presses the hint at once, or looks
// around the room a while.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace autoplay {
namespace {

constexpr const char* kTaskPanel = "TopPanel";
constexpr const char* kCoverPrefix = "Cover";
constexpr const char* kHintButton = "HintButton";
constexpr const char* kHintArrow = "HintArrow";
constexpr const char* kBaskets[] = {"Target0", "Target1"};
// A child looks at the panel a moment before the first move.
constexpr double kFirstLook = 0.6;
// A dropped thing is either gone into the panel or back in its place by then.
constexpr double kDropSettles = 2.0;
constexpr int kDragFrames = 15;
// Seconds without a find before a child with nothing in sight asks for a hint.
constexpr double kStuckBeforeHint = 4;
// How far the arrow's tip stands from the thing it points at, in pixels.
constexpr float kArrowReach = 200;
// A clumsy child looks around the room for five to ten seconds at times.
constexpr double kDawdle = 5;
// About one choice in this many goes wrong for a clumsy child.
constexpr int kSlipOneIn = 2;
// A clumsy tap beside a thing lands this far outside its picture.
constexpr float kMissBy = 25;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool InTaskPanel(const engine::SceneObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().name() == kTaskPanel) return true;
  return false;
}

float Distance(engine::Vector2 a, engine::Vector2 b) { return (a - b).magnitude(); }

// A thing of the room whose picture the panel asks for, as seen this frame.
struct Thing {
  const ShownPicture* picture = nullptr;
  // Its collider as a tap would meet it; null when it does not answer taps.
  const Tappable* tap = nullptr;
};

// What the child remembers of a thing it dragged.
struct Dropped {
  engine::Ref<engine::SceneObject> object;
  double at = 0;
  int basket = 0;
  // A proper drop (not a clumsy short one): a thing back from it belongs in
  // the other basket.
  bool onBasket = false;
  int nextBasket = -1;
};

class HiddenObjectsStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (panel_.Play(turn)) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    const std::vector<std::string> asked = Asked(turn.view);
    WatchProgress(turn, asked);
    if (asked.empty()) {
      looked_ = false;
      return;
    }
    if (!looked_) {
      looked_ = true;
      turn.hand.Pause(kFirstLook);
    }
    if (turn.hand.busy()) return;

    const std::vector<const Tappable*> covers = Covers(turn.view);
    const std::vector<Thing> things = Things(turn.view, asked, covers, now);
    for (const Thing& thing : things)
      if (thing.tap) tapRoom_ = true;
    const bool dragging = !tapRoom_ && Basket(turn.view, 0);
    if (dragging && !saidDragging_) {
      engine::Log::Info("autoplay: the things go into the baskets");
      saidDragging_ = true;
    }

    if (Slips(turn, kSlipOneIn)) {
      Slip(turn, things, asked, dragging);
      return;
    }
    if (const Thing* pointed = Pointed(turn.view, things)) {
      Take(turn, *pointed, dragging);
      return;
    }
    // A steady child takes the first it sees; a clumsy one whichever.
    if (const Thing* next = Choose(turn, things, dragging)) {
      Take(turn, *next, dragging);
      return;
    }
    if (!covers.empty()) {
      turn.hand.TapAfterPause(*covers[Pick(turn, covers.size())]);
      return;
    }
    // Nothing asked in sight for a while (a find on its way into the panel
    // is waited for): the hint.
    if (!engine::Time::Reached(now, lastChange_ + kStuckBeforeHint)) return;
    if (const Tappable* hint = turn.view.FindTappable(kHintButton)) turn.hand.TapAfterPause(*hint);
  }

 private:
  // The pictures the task panel shows.
  static std::vector<std::string> Asked(const ScreenView& view) {
    std::vector<std::string> asked;
    for (const ShownPicture& p : view.pictures())
      if (p.kind == ShownPicture::Kind::Image && p.object && InTaskPanel(*p.object) &&
          std::find(asked.begin(), asked.end(), p.picture) == asked.end())
        asked.push_back(p.picture);
    return asked;
  }

  static std::vector<const Tappable*> Covers(const ScreenView& view) {
    std::vector<const Tappable*> covers;
    for (const Tappable& t : view.tappables())
      if (t.kind == Tappable::Kind::Collider && StartsWith(t.name, kCoverPrefix) && t.tappable()) covers.push_back(&t);
    return covers;
  }

  static bool UnderACover(const ShownPicture& p, const std::vector<const Tappable*>& covers) {
    return std::any_of(covers.begin(), covers.end(), [&](const Tappable* c) { return c->screenRect.Contains(p.centre); });
  }

  // The room's pictures the panel asks for that the child sees: not under a
  // cover, not on its way into the panel, not moving, not just dropped.
  std::vector<Thing> Things(const ScreenView& view, const std::vector<std::string>& asked,
                            const std::vector<const Tappable*>& covers, double now) {
    std::vector<Thing> things;
    for (const ShownPicture& p : view.pictures()) {
      if (p.kind != ShownPicture::Kind::Sprite || !p.object ||
          std::find(asked.begin(), asked.end(), p.picture) == asked.end())
        continue;
      if (UnderACover(p, covers) || Moving(p) || JustDropped(p, now)) continue;
      const Tappable* tap = view.Find(p.object.get());
      if (tap && !tap->tappable()) continue;
      // A thing that stopped answering taps has been found and is leaving.
      if (!tap && tapRoom_) continue;
      things.push_back({&p, tap});
    }
    return things;
  }

  bool Moving(const ShownPicture& p) const {
    for (const Seen& s : before_)
      if (s.object.get() == p.object.get()) return !(s.world == p.world);
    return false;
  }

  bool JustDropped(const ShownPicture& p, double now) {
    for (Dropped& d : dropped_) {
      if (d.object.get() != p.object.get()) continue;
      if (!engine::Time::Reached(now, d.at + kDropSettles)) return true;
      // Still here once settled: the basket was the wrong one.
      if (d.onBasket) d.nextBasket = 1 - d.basket;
      d.onBasket = false;
    }
    return false;
  }

  static const ShownPicture* Basket(const ScreenView& view, int index) { return view.FindPicture(kBaskets[index]); }

  // The thing the hint arrow points at, while it shows.
  static const Thing* Pointed(const ScreenView& view, const std::vector<Thing>& things) {
    const ShownPicture* arrow = view.FindPicture(kHintArrow);
    if (!arrow) return nullptr;
    const Thing* nearest = nullptr;
    for (const Thing& thing : things)
      if (!nearest || Distance(thing.picture->centre, arrow->centre) < Distance(nearest->picture->centre, arrow->centre))
        nearest = &thing;
    return nearest && Distance(nearest->picture->centre, arrow->centre) < kArrowReach ? nearest : nullptr;
  }

  static const Thing* Choose(Turn& turn, const std::vector<Thing>& things, bool dragging) {
    std::vector<const Thing*> takeable;
    for (const Thing& thing : things)
      if (thing.tap || dragging) takeable.push_back(&thing);
    if (takeable.empty()) return nullptr;
    return takeable[Pick(turn, takeable.size())];
  }

  static size_t Pick(Turn& turn, size_t count) {
    if (!turn.clumsy() || count == 0) return 0;
    return std::min(count - 1, static_cast<size_t>(turn.hand.Draw() * static_cast<double>(count)));
  }

  void Take(Turn& turn, const Thing& thing, bool dragging) {
    if (thing.tap) {
      turn.hand.TapAfterPause(*thing.tap);
      return;
    }
    if (!dragging) return;
    const int basket = BasketFor(turn.view, *thing.picture);
    const ShownPicture* into = Basket(turn.view, basket);
    if (!into) return;
    Drag(turn, *thing.picture, into->centre, basket, true);
  }

  // The basket the thing goes to: the other one after a miss, else the nearer.
  int BasketFor(const ScreenView& view, const ShownPicture& thing) const {
    for (const Dropped& d : dropped_)
      if (d.object.get() == thing.object.get() && d.nextBasket >= 0) return d.nextBasket;
    const ShownPicture* first = Basket(view, 0);
    const ShownPicture* second = Basket(view, 1);
    if (!second) return 0;
    if (!first) return 1;
    return Distance(thing.centre, second->centre) < Distance(thing.centre, first->centre) ? 1 : 0;
  }

  void Drag(Turn& turn, const ShownPicture& thing, engine::Vector2 to, int basket, bool onBasket) {
    turn.hand.Drag(thing.centre, to, kDragFrames);
    const double now = engine::Time::unscaledTimeAsDouble();
    for (Dropped& d : dropped_)
      if (d.object.get() == thing.object.get()) {
        d.at = now;
        d.basket = basket;
        d.onBasket = onBasket;
        return;
      }
    dropped_.push_back({thing.object, now, basket, onBasket, -1});
  }

  // A clumsy child's slip: beside the thing, short of the basket, a thing
  // not asked for, the hint at once, or a look around.
  void Slip(Turn& turn, const std::vector<Thing>& things, const std::vector<std::string>& asked, bool dragging) {
    const double kind = turn.hand.Draw();
    const Thing* thing = things.empty() ? nullptr : &things[Pick(turn, things.size())];
    if (kind < 0.3 && thing && (thing->tap || dragging)) {
      const engine::Rect& r = thing->picture->screenRect;
      if (dragging) {
        const ShownPicture* basket = Basket(turn.view, BasketFor(turn.view, *thing->picture));
        if (basket) Drag(turn, *thing->picture, (thing->picture->centre + basket->centre) * 0.5f, 0, false);
      } else {
        turn.hand.TapAt({r.xMax() + kMissBy, r.y + r.height / 2});
      }
      return;
    }
    if (kind < 0.5) {
      if (const Tappable* other = NotAsked(turn.view, asked)) {
        turn.hand.TapAfterPause(*other);
        return;
      }
    }
    if (kind < 0.6) {
      if (const Tappable* hint = turn.view.FindTappable(kHintButton)) {
        turn.hand.TapAfterPause(*hint);
        return;
      }
    }
    if (kind < 0.8) {
      turn.hand.Pause(kDawdle + kDawdle * turn.hand.Draw());
      return;
    }
    Fumble(turn);
  }

  // A thing of the room that answers taps but is not asked for now.
  static const Tappable* NotAsked(const ScreenView& view, const std::vector<std::string>& asked) {
    for (const ShownPicture& p : view.pictures()) {
      if (p.kind != ShownPicture::Kind::Sprite || !p.object) continue;
      if (std::find(asked.begin(), asked.end(), p.picture) != asked.end()) continue;
      const Tappable* tap = view.Find(p.object.get());
      if (tap && tap->tappable() && !StartsWith(tap->name, kCoverPrefix)) return tap;
    }
    return nullptr;
  }

  // Every frame: where the asked things stand. A thing found leaves the
  // room, the panel asks for the next: the game moved on, though the set of
  // things to tap may look the same.
  void WatchProgress(Turn& turn, const std::vector<std::string>& asked) {
    bool gone = false;
    for (const Seen& s : now_)
      if (!s.object) gone = true;
    if (gone || (!asked.empty() && asked != lastAsked_)) {
      turn.storyMoved = true;
      lastChange_ = engine::Time::unscaledTimeAsDouble();
    }
    before_ = std::move(now_);
    now_.clear();
    for (const ShownPicture& p : turn.view.pictures())
      if (p.kind == ShownPicture::Kind::Sprite && p.object &&
          std::find(asked.begin(), asked.end(), p.picture) != asked.end())
        now_.push_back({p.object, p.world});
    std::erase_if(dropped_, [](const Dropped& d) { return !d.object; });
    lastAsked_ = asked;
  }

  struct Seen {
    engine::Ref<engine::SceneObject> object;
    engine::Vector3 world;
  };

  ResultPanelWatch panel_;
  // The asked things seen in the frame before and in this one.
  std::vector<Seen> before_;
  std::vector<Seen> now_;
  std::vector<Dropped> dropped_;
  std::vector<std::string> lastAsked_;
  bool looked_ = false;
  double lastChange_ = 0;
  bool saidDragging_ = false;
  // Some asked thing answered a tap: this visit's room is played by taps.
  bool tapRoom_ = false;
};

bool IsHiddenObjectRoom(const std::string& scene) {
  return scene == "OllopRoom" || scene == "DadRoom" || scene == "NecessaryThings" || scene == "SpecialThings";
}

const StrategyRegistration rooms(&IsHiddenObjectRoom, [] { return std::make_unique<HiddenObjectsStrategy>(); });

}  // namespace
}  // namespace autoplay
