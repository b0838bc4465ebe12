#pragma once
// A sprite: a rectangle of a texture with a pivot and a density. It holds the
// texture by handle, so a destroyed texture shows as a dead `texture()`.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Texture2D.h"

namespace engine {

// How the sprite's outline is meshed. Drawing uses the full rectangle either
// way; the value is kept for code that asks for it.
enum class SpriteMeshType { FullRect, Tight };

class Sprite final : public Object {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // `rect` in texture pixels from the lower left corner; `pivot` relative to
  // the rectangle (0.5, 0.5 is its centre); `pixelsPerUnit` texture pixels
  // make one world unit. Throws ArgumentNullException for a dead texture and
  // ArgumentException for an empty rectangle, one that does not lie inside
  // the texture, or a density that is not a positive number.
  static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot,
                            float pixelsPerUnit = kDefaultPixelsPerUnit,
                            SpriteMeshType meshType = SpriteMeshType::Tight);
  Sprite(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit = kDefaultPixelsPerUnit,
         SpriteMeshType meshType = SpriteMeshType::Tight)
      : texture_(texture), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), meshType_(meshType) {}

  Ref<Texture2D> texture() const { return texture_; }
  // The rectangle in texture pixels (the same as textureRect: no packing).
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  // The pivot relative to the rectangle; `pivotPixels` in pixels from its
  // lower left corner.
  Vector2 pivot() const { return pivot_; }
  Vector2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  SpriteMeshType meshType() const { return meshType_; }
  // The sprite's box in its own space, in world units, around the pivot.
  Bounds bounds() const;

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  SpriteMeshType meshType_;
};

}  // namespace engine
