/*
 * Slides an obstacle left at constant speed in one tween, then puts it back on the right and
 * reports through onSlideEnd.
 */
#include "game/minigames/runner/Toy.h"

#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/pieces/Background.h"

namespace QEV {

void Toy::MoveToy() {
  isMoving = true;
  // Read once per launch: a later change of the background's speed does not reach a running slide.
  speed = Background::speed;
  const float y = transform().position().y;
  engine::tween::Move(transform(), {kExitX, y, 0}, speed)
      .SetSpeedBased()
      .SetEase(engine::tween::Ease::Linear)
      .SetLink(this)
      .OnComplete([this, y] {
        // Position and flag are reset before the callback, so it can launch the toy again.
        transform().SetPosition({kReturnX, y, 0});
        isMoving = false;
        if (onSlideEnd) onSlideEnd();
      });
}

void Toy::StopMoving() { engine::tween::Pause(&transform()); }

}  // namespace QEV
