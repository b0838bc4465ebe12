// The map: wait until the intro short has ended and the level buttons show,
// then tap the level a child is pointed to (the button whose "GreenOreol"
// halo shows), else the highest-numbered level that can be tapped. A level
// inside a closed group ("GroupButton" plus its first level; it holds three)
// is reached by opening the group first.
#include <optional>

#include "autoplay/Goal.h"
#include "autoplay/Strategy.h"
#include "engine/core/Time.h"

namespace autoplay {
namespace {

constexpr int kLevelsInAGroup = 3;
// A group just opened unfolds its levels one after another; it is not
// tapped again (which would close it) before this has passed.
constexpr double kGroupPatience = 3.0;

class MapStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (turn.hand.busy()) return;
    const auto levels = turn.view.Numbered("LevelButton");
    std::optional<std::pair<int, const Tappable*>> wanted;
    for (const auto& level : levels)
      if (ChildShown(*level.second, "GreenOreol")) {
        wanted = level;
        break;
      }
    if (!wanted)
      for (const auto& level : levels)
        if (level.second->tappable() && (!wanted || level.first > wanted->first)) wanted = level;
    if (!wanted) return;
    if (wanted->second->tappable()) {
      turn.hand.TapAfterPause(*wanted->second);
      return;
    }
    if (const Tappable* group = GroupHolding(turn.view, *wanted); group && group->tappable() && Patient(*group)) {
      openedGroup_ = group->object;
      openedAt_ = engine::Time::unscaledTimeAsDouble();
      turn.hand.TapAfterPause(*group);
    }
  }

 private:
  static const Tappable* GroupHolding(const ScreenView& view, const std::pair<int, const Tappable*>& level) {
    const engine::Transform& button = level.second->object->transform();
    const auto groups = view.Numbered("GroupButton");
    for (const auto& [first, group] : groups)
      if (button.IsChildOf(&group->object->transform())) return group;
    for (const auto& [first, group] : groups)
      if (level.first >= first && level.first < first + kLevelsInAGroup) return group;
    return nullptr;
  }

  bool Patient(const Tappable& group) const {
    return openedGroup_.get() != group.object.get() ||
           engine::Time::Reached(engine::Time::unscaledTimeAsDouble(), openedAt_ + kGroupPatience);
  }

  engine::Ref<engine::SceneObject> openedGroup_;
  double openedAt_ = 0;
};

const StrategyRegistration map("Map", [] { return std::make_unique<MapStrategy>(); });

}  // namespace
}  // namespace autoplay
