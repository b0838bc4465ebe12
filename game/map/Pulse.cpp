/*
 * Loops the scale tween in yo-yo fashion, so each second pass returns to the starting scale.
 */
#include "game/map/Pulse.h"

#include "engine/tween/Tweens.h"

namespace QEV::MapPulse {

engine::tween::Tween Start(engine::Transform& transform) {
  return engine::tween::Scale(transform, scale, duration).SetLoops(-1, engine::tween::LoopType::YoYo);
}

}  // namespace QEV::MapPulse
