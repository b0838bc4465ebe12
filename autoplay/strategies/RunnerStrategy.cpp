// The runner ("GRunner"): the character runs on the spot at the left while
// toys slide in from the right along the ground; any touch makes it jump.
// The child taps once a toy's near edge has come close in front of the
// character, and not while it is still in the air. A clumsy child now and
// then lets a toy come (a hit) or taps too late; the tries running out or
// the heap still end the game.
//
// At the end a star strip slides in from the left, shows its stars and slides
// away again while the closing shorts play; the shorts end on the map by
// themselves. The child reads the stars and does not tap the strip's button
// (that would cut the shorts short), only the skip button when asked to skip.
#include <map>
#include <set>
#include <string>

#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"

namespace autoplay {
namespace {

// The jump is timed from the gap between the toy's near edge and the
// character's front, in world units.
constexpr float kJumpGapMin = 0.5f;
constexpr float kJumpGapMax = 1.5f;
// A toy this far behind the character's front has gone by.
constexpr float kGoneBy = -2;
// A late tap: the toy is already at the character's feet.
constexpr float kLateGapMin = -0.3f;
constexpr float kLateGapMax = 0.1f;
// Standing: no higher than this above the lowest the character was seen (the
// run cycle bobs it a little).
constexpr float kGrounded = 0.15f;
// The hand is free again before the next toy can come (they come 1.8 s apart
// at least).
constexpr double kAfterJump = 0.3;
// The stars count once they have stood this long (they pop in 0.3 s apart).
constexpr double kStarsStill = 0.6;
constexpr const char* kToys[] = {"Toy1", "Toy2", "Toy3", "DuckHeap"};

// The strip's stars, read while its button is seen: reported once they have
// stood still, or as the strip leaves the screen.
class StarStripWatch {
 public:
  void Look(Turn& turn) {
    if (reported_) return;
    const Tappable* next = turn.view.Find("NextButton");
    const double now = engine::Time::unscaledTimeAsDouble();
    if (!next || !next->onScreen) {
      if (stars_ > 0) Report(turn);
      return;
    }
    const int stars = LitStars(*ResultPanelOf(*next->object));
    if (stars != stars_) {
      stars_ = stars;
      since_ = now;
      return;
    }
    if (stars_ > 0 && engine::Time::Reached(now, since_ + kStarsStill)) Report(turn);
  }
  bool reported() const { return reported_; }

 private:
  void Report(Turn& turn) {
    turn.record.ReportStars(stars_, turn.scene);
    turn.storyMoved = true;
    reported_ = true;
  }

  int stars_ = -1;
  double since_ = 0;
  bool reported_ = false;
};

class RunnerStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    strip_.Look(turn);
    WatchShorts(turn);
    if (strip_.reported()) {
      if (turn.options.skipCutscenes && !turn.hand.busy())
        if (const Tappable* skip = turn.view.FindTappable("SkipButton")) turn.hand.TapAfterPause(*skip);
      return;
    }
    // The strip is in: the game is over.
    if (const Tappable* next = turn.view.Find("NextButton"); next && next->onScreen) return;
    const ShownPicture* runner = turn.view.FindPicture("Player/Runner");
    if (!runner) return;
    if (runner->world.y < lowest_) lowest_ = runner->world.y;
    const bool grounded = runner->world.y <= lowest_ + kGrounded;
    const float front = ScreenToWorld({runner->screenRect.xMax(), runner->centre.y}).x;

    std::set<const engine::SceneObject*> ahead;
    for (const char* name : kToys) {
      const ShownPicture* toy = turn.view.FindPicture(name);
      if (!toy) continue;
      const float gap = ScreenToWorld({toy->screenRect.x, toy->centre.y}).x - front;
      if (gap < kGoneBy) continue;
      ahead.insert(toy->object.get());
      Decide(turn, *toy, gap, grounded, runner->centre);
    }
    // A toy that was ahead and is no more has gone by: the run moved on.
    for (const engine::SceneObject* toy : coming_)
      if (!ahead.count(toy)) turn.storyMoved = true;
    coming_ = ahead;
    for (auto it = plans_.begin(); it != plans_.end();)
      it = ahead.count(it->first) ? std::next(it) : plans_.erase(it);
  }

 private:
  enum class Plan { Jump, Late, Miss, Done };

  void Decide(Turn& turn, const ShownPicture& toy, float gap, bool grounded, engine::Vector2 character) {
    const engine::SceneObject* key = toy.object.get();
    auto planned = plans_.find(key);
    if (planned == plans_.end()) planned = plans_.emplace(key, Choose(turn)).first;
    Plan& plan = planned->second;
    if (plan == Plan::Done || plan == Plan::Miss || !grounded || turn.hand.busy()) return;
    const bool late = plan == Plan::Late;
    const float low = late ? kLateGapMin : kJumpGapMin;
    const float high = late ? kLateGapMax : kJumpGapMax;
    if (gap < low || gap > high) return;
    // A touch anywhere jumps; the child taps the character.
    turn.hand.TapAt(character, kAfterJump);
    plan = Plan::Done;
  }

  static Plan Choose(Turn& turn) {
    if (!Slips(turn)) return Plan::Jump;
    return turn.hand.Draw() < 0.5 ? Plan::Late : Plan::Miss;
  }

  // Each closing short shown is the story moving on.
  void WatchShorts(Turn& turn) {
    std::string shown;
    for (int n = 5; n <= 10; ++n)
      if (turn.view.FindPicture("Short" + std::to_string(n))) shown += std::to_string(n) + ";";
    if (shown != shorts_) {
      if (!shown.empty()) turn.storyMoved = true;
      shorts_ = shown;
    }
  }

  StarStripWatch strip_;
  float lowest_ = 1e9f;
  std::map<const engine::SceneObject*, Plan> plans_;
  std::set<const engine::SceneObject*> coming_;
  std::string shorts_;
};

const StrategyRegistration runner("GRunner", [] { return std::make_unique<RunnerStrategy>(); });

}  // namespace
}  // namespace autoplay
