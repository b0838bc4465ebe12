/*
 * Starts the menu's music at normal time speed, then keeps the picked mode in the process-wide
 * buffer, where a later choice replaces an earlier one.
 */
#include "game/menu/GameModeController.h"

#include <string>

#include "audio/AudioControllerBase.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/menu/BufferManagerTwo.h"

namespace QEV {

void GameModeController::Start() {
  // The integer upper bound is excluded.
  Audio::AudioControllerBase::PlayMusic("Loop_" + std::to_string(engine::Random::Range(1, 3)), 0.3f, true);
  engine::Time::SetTimeScale(1);
}

void GameModeController::SetEasyMode() { BufferManagerTwo::SetVar(BufferManagerTwo::Vars::Age, kEasyAge); }

void GameModeController::SetHardMode() { BufferManagerTwo::SetVar(BufferManagerTwo::Vars::Age, kHardAge); }

}  // namespace QEV
