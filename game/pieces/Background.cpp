/*
 * Start measures the sprite and fixes both end points, so it must run before MoveForever. Each leg
 * is one tween whose completion jumps the object to the re-entry point and starts the next leg.
 */
#include "game/pieces/Background.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/GetScreen.h"

namespace QEV {

void Background::Start() {
  speed = kStartSpeed;
  // Stays 0 without a sprite renderer; the end points are then the bare screen edges.
  float width = 0;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>())
    width = sprite->bounds().size().x;
  else
    engine::Log::Error("Background: no sprite renderer on \"" + name() + "\" to measure");
  const float y = transform().position().y;
  // With screen edges at 10 and -10 and a width of 4, the object re-enters at 12 and leaves at
  // -14.
  targetPosition[0] = {GetScreen::right() + width * 0.5f, y, 0};
  targetPosition[1] = {GetScreen::left() - width, y, 0};
}

void Background::MoveForever() {
  isMoving = true;
  engine::tween::Move(transform(), targetPosition[1], speed)
      .SetSpeedBased()
      .SetEase(engine::tween::Ease::Linear)
      .SetLink(this)
      .OnComplete([this] {
        transform().SetPosition(targetPosition[0]);
        MoveForever();
      });
}

void Background::StopMoving() { engine::tween::Pause(&transform()); }

}  // namespace QEV
