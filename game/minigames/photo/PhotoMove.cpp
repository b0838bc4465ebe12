/*
 * Starts one linear tween per leg and waits out its duration before choosing the next waypoint.
 */
#include "game/minigames/photo/PhotoMove.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace QEV {

void PhotoMove::Start() {
  // Move takes its index modulo the list's size, so an empty list must not reach it.
  if (_move.empty()) {
    engine::Log::Error("PhotoMove: \"" + name() + "\" has no waypoints");
    return;
  }
  StartRoutine(Move());
}

engine::Routine PhotoMove::Move() {
  for (size_t i = 0;; i = (i + 1) % _move.size()) {
    // An empty slot starts no tween but still takes a leg's wait.
    if (const auto& point = _move[i]) {
      const engine::Vector3 at = point->position();
      tempPos = {at.x, at.y - kDrop, 0};
      engine::tween::Move(transform(), tempPos, _moveTime).SetEase(engine::tween::Ease::Linear);
    }
    // A move of no length still gives the frame back.
    if (_moveTime > 0)
      co_await engine::WaitForSeconds{_moveTime};
    else
      co_await engine::NextFrame{};
  }
}

}  // namespace QEV
