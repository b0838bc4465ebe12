/*
 * Checks a texture rectangle and density before building a sprite, and turns that rectangle into a
 * box in world units.
 */
#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/core/Exception.h"

namespace engine {

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                           SpriteMeshType meshType) {
  if (!texture) throw ArgumentNullException("texture");
  const auto width = static_cast<float>(texture->width());
  const auto height = static_cast<float>(texture->height());
  // Negating the whole condition also rejects NaN, since a comparison with NaN is false.
  if (!(rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 && rect.xMax() <= width &&
        rect.yMax() <= height))
    throw ArgumentException("the rectangle must lie inside the texture", "rect");
  if (!(pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit)))
    throw ArgumentException("pixels per unit must be a positive number", "pixelsPerUnit");
  Sprite* sprite = Object::New<Sprite>(texture, rect, pivot, pixelsPerUnit, meshType);
  sprite->SetName(texture->name());
  return sprite;
}

Bounds Sprite::bounds() const {
  // The constructor checks nothing, so these divisions rely on the density check in Create. A 200
  // by 100 rectangle with pivot (0.5, 0) at 100 pixels per unit gives (-1, 0) to (1, 1).
  const Vector2 p = pivotPixels();
  const Vector3 lower{-p.x / pixelsPerUnit_, -p.y / pixelsPerUnit_, 0};
  const Vector3 upper{(rect_.width - p.x) / pixelsPerUnit_, (rect_.height - p.y) / pixelsPerUnit_, 0};
  return Bounds::FromMinMax(lower, upper);
}

}  // namespace engine
