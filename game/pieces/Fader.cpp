/*
 * Fade chains two tweens: the first takes alpha to 1 and its completion starts the second, back to
 * 0, so a whole dip with a `speedfade` of 0.5 lasts about 1 second.
 */
#include "game/pieces/Fader.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace QEV {

void Fader::Awake() { instance_ = this; }

void Fader::Start() { _sprite = GetComponent<engine::SpriteRenderer>(); }

void Fader::OnDestroy() {
  // A newer fader may already have taken the place, and then it must keep it.
  if (instance_.get() == this) instance_.reset();
}

engine::SpriteRenderer* Fader::Sprite() {
  // Looked up here as well, so Fade works even before Start has run.
  if (!_sprite) _sprite = GetComponent<engine::SpriteRenderer>();
  return _sprite.get();
}

void Fader::Fade(float speedfade) {
  engine::SpriteRenderer* sprite = Sprite();
  if (!sprite) {
    engine::Log::Error("Fader: no sprite renderer on \"" + name() + "\" to fade");
    return;
  }
  // Both halves belong to the sprite and to the fader: neither outlives them.
  engine::Ref<engine::SpriteRenderer> target = sprite;
  engine::tween::Fade(*sprite, 1, speedfade).SetLink(this).OnComplete([this, target, speedfade] {
    if (target) engine::tween::Fade(*target, 0, speedfade).SetLink(this);
  });
}

}  // namespace QEV
