// The map: wait until the intro short has ended and the level buttons show,
// then tap the level a child is pointed to (the stop whose "GreenOreol" halo
// shows), else the highest-numbered stop that can be tapped. The stops are
// the level buttons ("LevelButton" plus the level) and the groups
// ("GroupButton" plus the first level they hold). A group unfolds its
// choices when tapped: the levels it holds (its descendants, or the three
// from its number on) or, for a group that is one level in three variants,
// its sub-buttons ("SubLevelButton<N>-<k>"); the first that can be tapped
// is taken.
//
// The premium level ("PremiumButton", the painting) stands apart from the
// road and opens only after a rewarded video: the child taps it when the run
// is for the painting (--autoplay-until PremiumGame). Where no video can
// show, the tap does nothing; after a second try the run is told its goal is
// out of reach, rather than waiting there.
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Goal.h"
#include "autoplay/Strategy.h"
#include "engine/core/Time.h"

namespace autoplay {
namespace {

constexpr int kLevelsInAGroup = 3;
// A group just opened unfolds its choices one after another; it is not
// tapped again (which would close it) before this has passed.
constexpr double kGroupPatience = 3.0;
constexpr const char* kPremiumScene = "PremiumGame";
// How long after a tap on the premium level the map may still show before
// the child tries again, or gives up after the last try.
constexpr double kPremiumPatience = 5.0;
constexpr int kPremiumTries = 2;

struct Stop {
  int level = 0;
  const Tappable* thing = nullptr;
  bool group = false;
};

class MapStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (turn.hand.busy()) return;
    if (turn.options.until == kPremiumScene) {
      PlayPremium(turn);
      return;
    }
    const std::vector<Stop> stops = Stops(turn.view);
    const std::optional<Stop> wanted = Wanted(stops);
    if (!wanted) return;
    if (!wanted->group) {
      if (wanted->thing->tappable()) {
        turn.hand.TapAfterPause(*wanted->thing, wanted->level);
      } else if (const Stop* group = GroupHolding(stops, *wanted)) {
        Open(turn, *group);
      }
      return;
    }
    if (const Stop choice = Choice(turn.view, stops, *wanted, turn.options.variant); choice.thing) {
      turn.hand.TapAfterPause(*choice.thing, choice.level);
      return;
    }
    Open(turn, *wanted);
  }

 private:
  static std::vector<Stop> Stops(const ScreenView& view) {
    std::vector<Stop> stops;
    for (const auto& [level, thing] : view.Numbered("LevelButton")) stops.push_back({level, thing, false});
    for (const auto& [level, thing] : view.Numbered("GroupButton")) stops.push_back({level, thing, true});
    return stops;
  }

  // The stop with the halo (kept for the visit: a group hides its halo once
  // it opens), else the highest-numbered stop that can be tapped.
  std::optional<Stop> Wanted(const std::vector<Stop>& stops) {
    for (const Stop& stop : stops)
      if (stop.thing->object.get() == pointedTo_.get()) return stop;
    for (const Stop& stop : stops)
      if (ChildShown(*stop.thing, "GreenOreol")) {
        pointedTo_ = stop.thing->object;
        return stop;
      }
    std::optional<Stop> highest;
    for (const Stop& stop : stops)
      if (stop.thing->tappable() && (!highest || stop.level > highest->level)) highest = stop;
    return highest;
  }

  static bool Holds(const Stop& group, const Stop& level) {
    return level.thing->object->transform().IsChildOf(&group.thing->object->transform()) ||
           (level.level >= group.level && level.level < group.level + kLevelsInAGroup);
  }

  static const Stop* GroupHolding(const std::vector<Stop>& stops, const Stop& level) {
    for (const Stop& stop : stops)
      if (stop.group && Holds(stop, level)) return &stop;
    return nullptr;
  }

  // The first choice the open group offers: a level it holds, or one of its
  // variants of its own level: the wanted one once it can be tapped, else
  // the first that can.
  static Stop Choice(const ScreenView& view, const std::vector<Stop>& stops, const Stop& group, int wanted) {
    for (const Stop& stop : stops)
      if (!stop.group && Holds(group, stop) && stop.thing->tappable()) return stop;
    const std::string variants = "SubLevelButton" + std::to_string(group.level) + "-";
    const Tappable* first = nullptr;
    int firstIndex = 0;
    bool wantedShown = false;
    for (const auto& [index, thing] : view.Numbered(variants)) {
      if (index == wanted) wantedShown = true;
      if (index == wanted && thing->tappable()) return {group.level, thing, false};
      if (thing->tappable() && (!first || index < firstIndex)) {
        first = thing;
        firstIndex = index;
      }
    }
    // The wanted variant unfolds last: wait for it rather than take another.
    if (wantedShown) return {group.level, nullptr, false};
    return {group.level, first, false};
  }

  void Open(Turn& turn, const Stop& group) {
    if (!group.thing->tappable()) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    if (openedGroup_.get() == group.thing->object.get() && !engine::Time::Reached(now, openedAt_ + kGroupPatience))
      return;
    openedGroup_ = group.thing->object;
    openedAt_ = now;
    turn.hand.TapAfterPause(*group.thing);
  }

  void PlayPremium(Turn& turn) {
    const Tappable* premium = turn.view.FindTappable("PremiumButton");
    const double now = engine::Time::unscaledTimeAsDouble();
    // Not shown yet, or covered (a video playing over the map): the wait
    // for the level starts once the button is back.
    if (!premium) {
      premiumAt_ = now;
      return;
    }
    if (premiumTries_ > 0 && !engine::Time::Reached(now, premiumAt_ + kPremiumPatience)) return;
    if (premiumTries_ >= kPremiumTries) {
      turn.outOfReach = "the premium level opens only after a rewarded video, and none showed after " +
                        std::to_string(kPremiumTries) + " taps on PremiumButton";
      return;
    }
    ++premiumTries_;
    premiumAt_ = now;
    turn.hand.TapAfterPause(*premium);
  }

  engine::Ref<engine::SceneObject> pointedTo_;
  engine::Ref<engine::SceneObject> openedGroup_;
  double openedAt_ = 0;
  int premiumTries_ = 0;
  double premiumAt_ = 0;
};

const StrategyRegistration map("Map", [] { return std::make_unique<MapStrategy>(); });

}  // namespace
}  // namespace autoplay
