#pragma once
// Animation players move on at the start of every frame, right after time
// advances (the world's frame-start hook). Everything later in the frame
// (physics, Update, routines, LateUpdate, tweens) so sees this frame's states,
// times and poses, and a state played during a frame starts counting on the
// next one. Each player type keeps one list of its live players, in creation
// order; dead ones drop out.
#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"

namespace engine::detail {

// A time within the clock's tolerance of a mark has reached it, so an
// animation of n frames ends on frame n.
inline constexpr double time_tolerance = Time::kTolerance;
inline bool Reached(double time, double mark) { return Time::Reached(time, mark); }

// `T` has a private FrameStep() and befriends this class. Players join from
// OnEnable, once: an object's handle does not exist yet in its constructor.
template <class T>
class FrameStepped {
 public:
  static void Add(T* player) {
    List& l = list();
    if (!l.hooked) {
      l.hooked = true;
      World::AddHook(World::Hook::FrameStart, &StepAll);
    }
    l.players.emplace_back(player);
  }

 private:
  struct List {
    std::vector<Ref<T>> players;
    bool hooked = false;
  };
  static List& list() {
    static List l;
    return l;
  }
  static void StepAll() {
    auto& players = list().players;
    std::erase_if(players, [](const Ref<T>& p) { return !p; });
    // Players that join during the pass wait for the next one. They are
    // added at the end and nothing else leaves before the next pass, so the
    // list is read by position up to where it ended, not copied.
    const size_t count = players.size();
    for (size_t i = 0; i < count; ++i)
      if (T* player = players[i].get(); player && !player->destroying() && player->isActiveAndEnabled())
        player->FrameStep();
  }
};

}  // namespace engine::detail
