#pragma once
// Draws a sprite at its object's transform: tinted by a colour, optionally
// flipped, ordered by a named sorting layer and an order inside it. Without a
// sprite it draws nothing.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  Ref<Sprite> sprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The sprite's rectangle (pixels over pixels per unit, around the pivot)
  // through the object's transform: position, rotation and scale of the
  // whole parent chain; a rotated sprite gives the box around its corners.
  // Flipping mirrors the rectangle about the pivot.
  Bounds bounds() const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
