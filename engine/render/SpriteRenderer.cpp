/*
 * Finds the world box of a sprite by mirroring its local box, transforming the corners and taking
 * their extremes.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/objects/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
  Sprite* sprite = sprite_.get();
  if (!sprite) return Renderer::bounds();
  Bounds local = sprite->bounds();
  Vector3 lo = local.min(), hi = local.max();
  // Negation reverses the order of the ends, so they are swapped first: -1..3 becomes -3..1.
  if (flipX_) std::swap(lo.x, hi.x), lo.x = -lo.x, hi.x = -hi.x;
  if (flipY_) std::swap(lo.y, hi.y), lo.y = -lo.y, hi.y = -hi.y;
  const Transform& t = transform();
  // Under rotation either diagonal can hold the extremes, so two corners would not do.
  Vector3 corners[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}};
  t.TransformPoints(corners, 4);
  Vector3 min = corners[0], max = corners[0];
  for (const Vector3& c : corners) {
    min = {std::min(min.x, c.x), std::min(min.y, c.y), std::min(min.z, c.z)};
    max = {std::max(max.x, c.x), std::max(max.y, c.y), std::max(max.z, c.z)};
  }
  return Bounds::FromMinMax(min, max);
}

}  // namespace engine
