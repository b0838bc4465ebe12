/*
 * Repeats a random pause, a run with petals and a wait for that run's end.
 */
#include "game/minigames/binoculars/Mouse.h"

#include "engine/core/Random.h"
#include "engine/objects/SceneObject.h"
#include "game/world/UtilsSkeleton.h"

namespace QEV {

void Mouse::Awake() { _petals = gameObject().GetComponentInChildren<engine::ParticleSystem>(true); }

void Mouse::Start() { StartRoutine(Live()); }

engine::Routine Mouse::Live() {
  for (;;) {
    co_await engine::WaitForSeconds{engine::Random::Range(kMinPause, kMaxPause)};
    UtilsSkeleton::SetSkeletonAnimation(_skeleton.get(), _walk, _idle);
    if (_petals) _petals->Play();
    // The next pause starts only after the current animation's length has passed; without a
    // skeleton or a current track this stays 0 and adds no wait.
    float length = 0;
    if (_skeleton && _skeleton->state())
      if (auto current = _skeleton->state()->GetCurrent(0)) length = current->animationDuration();
    co_await engine::WaitForSeconds{length};
  }
}

}  // namespace QEV
