// The stairs ("Stairs"): two children throw boxes down the stairs in turn;
// the father ("Dad") walks left while a finger is held on the left half of
// the screen and right while it is held on the right half. The child holds
// the side towards the lowest box on its way down and lets go once the
// father stands under it. A clumsy child reacts late, first holds the wrong
// side, or lets a box drop; the stack running out still ends the level.
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "autoplay/ResultPanelWatch.h"
#include "autoplay/Strategy.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace autoplay {
namespace {

constexpr const char* kBoxes[] = {"ChildOne/Box", "ChildTwo/Box"};
// Below the landing a box is on its way down (world y).
constexpr float kFalling = 2.2f;
// A box this far below the father's feet has gone by him.
constexpr float kGoneBelow = 1.2f;
// Closer than this the father stands still under the box.
constexpr float kNearEnough = 0.25f;
// A carried box sits this close to its thrower (world x).
constexpr float kCarried = 0.5f;
// A thrown box comes down about this far out from its thrower; once it has
// dropped below kFollowBelow the father follows the box itself.
constexpr float kComesDownOut = 1.75f;
constexpr float kFollowBelow = 0;
// Where a steady father waits between throws: every throw can be reached.
constexpr float kMiddle = 0;
// A clumsy child's slips, in seconds.
constexpr double kLateMin = 0.5, kLateMax = 1.0;
constexpr double kWrongWay = 0.5;

class StairsStrategy final : public Strategy {
 public:
  void Play(Turn& turn) override {
    if (panel_.Play(turn)) {
      turn.hand.Lift();
      return;
    }
    const ShownPicture* dad = turn.view.FindPicture("Dad");
    if (!dad) {
      turn.hand.Lift();
      return;
    }
    const std::optional<Seen> box = LowestInFlight(turn, dad->world.y);
    float target = turn.clumsy() ? dad->world.x : kMiddle;
    if (box) {
      const Flight& flight = FlightOf(turn, *box);
      const double since = engine::Time::unscaledTimeAsDouble() - flight.seenAt;
      switch (flight.plan) {
        case Plan::Follow:
          target = box->comesDownAt;
          break;
        case Plan::Late:
          target = engine::Time::Reached(since, flight.delay) ? box->comesDownAt : dad->world.x;
          break;
        case Plan::WrongWay:
          target = engine::Time::Reached(since, kWrongWay) ? box->comesDownAt : 2 * dad->world.x - box->comesDownAt;
          break;
        case Plan::Drop:
          target = dad->world.x;
          break;
      }
    }
    const int side = SideTowards(target, dad->world.x);
    if (side == 0) {
      turn.hand.Lift();
      return;
    }
    const float width = static_cast<float>(engine::Screen::width());
    turn.hand.Hold({side < 0 ? width * 0.2f : width * 0.8f, static_cast<float>(engine::Screen::height()) * 0.3f});
  }

 private:
  enum class Plan { Follow, Late, WrongWay, Drop };
  struct Flight {
    Plan plan = Plan::Follow;
    double seenAt = 0;
    double delay = 0;
  };
  struct Seen {
    const engine::SceneObject* object = nullptr;
    float y = 0;
    // Where the father should stand for it.
    float comesDownAt = 0;
  };

  // The lowest box flying from its thrower that has not yet gone by the
  // father. A carried box sits close to its thrower; a thrown one flies off
  // to the side the thrower faces, rises a little and drops.
  std::optional<Seen> LowestInFlight(const Turn& turn, float dadY) {
    std::optional<Seen> lowest;
    std::set<const engine::SceneObject*> flying;
    for (const char* name : kBoxes) {
      const ShownPicture* box = turn.view.FindPicture(name);
      if (!box || box->world.y < dadY - kGoneBelow) continue;
      const engine::Transform* thrower = box->object->transform().parent();
      if (!thrower) continue;
      const float out = box->world.x - thrower->position().x;
      if (std::fabs(out) <= kCarried && box->world.y >= kFalling) continue;
      flying.insert(box->object.get());
      const float comesDownAt =
          box->world.y > kFollowBelow ? thrower->position().x + std::copysign(kComesDownOut, out) : box->world.x;
      if (!lowest || box->world.y < lowest->y) lowest = Seen{box->object.get(), box->world.y, comesDownAt};
    }
    for (auto it = flights_.begin(); it != flights_.end();)
      it = flying.count(it->first) ? std::next(it) : flights_.erase(it);
    return lowest;
  }

  static int SideTowards(float target, float at) {
    if (target < at - kNearEnough) return -1;
    if (target > at + kNearEnough) return 1;
    return 0;
  }

  // The box's flight, planned when it is first seen flying: each new flight
  // is the game moving on.
  Flight& FlightOf(Turn& turn, const Seen& box) {
    auto known = flights_.find(box.object);
    if (known != flights_.end()) return known->second;
    turn.storyMoved = true;
    Flight flight;
    flight.seenAt = engine::Time::unscaledTimeAsDouble();
    if (Slips(turn)) {
      const double draw = turn.hand.Draw();
      flight.plan = draw < 0.4 ? Plan::Late : draw < 0.7 ? Plan::WrongWay : Plan::Drop;
      flight.delay = kLateMin + (kLateMax - kLateMin) * turn.hand.Draw();
    }
    return flights_.emplace(box.object, flight).first->second;
  }

  ResultPanelWatch panel_;
  std::map<const engine::SceneObject*, Flight> flights_;
};

const StrategyRegistration stairs("Stairs", [] { return std::make_unique<StairsStrategy>(); });

}  // namespace
}  // namespace autoplay
