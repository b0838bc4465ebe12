/*
 * Keeps an endless routine that draws a character, shows its talk animation for a random time,
 * then returns it to idle before the next draw.
 */
#include "game/characters/Talk.h"

#include "engine/core/Random.h"

namespace QEV {

void Character::SetIdle() const {
  if (Skeleton) Skeleton->SetAnimationName(IdleAnimation);
}

void Character::SetTalk() const {
  if (Skeleton) Skeleton->SetAnimationName(TalkAnimation);
}

void Talk::Start() {
  _randomCharacter.emplace(_characters);
  StartRoutine(TakeTurns());
}

engine::Routine Talk::TakeTurns() {
  while (true) {
    // A copy, so the same character that began talking is set idle after the wait.
    const Character speaker = _randomCharacter->Get();
    speaker.SetTalk();
    co_await engine::WaitForSeconds{engine::Random::Range(1.0f, 4.0f)};
    speaker.SetIdle();
  }
}

}  // namespace QEV
