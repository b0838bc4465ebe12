#pragma once
// A sprite: a rectangle of a texture with a pivot. It holds the texture by
// handle, so a destroyed texture shows as a dead `texture()`.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite final : public Object {
 public:
  // `rect` in texture pixels from the lower left corner; `pivot` relative to
  // the rectangle (0.5, 0.5 is its centre). Throws ArgumentNullException for a
  // dead texture and ArgumentException for an empty rectangle or one that
  // does not lie inside the texture.
  static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot);
  Sprite(Ref<Texture2D> texture, Rect rect, Vector2 pivot) : texture_(texture), rect_(rect), pivot_(pivot) {}

  Ref<Texture2D> texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
};

}  // namespace engine
