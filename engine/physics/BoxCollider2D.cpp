/*
 * Keeps a box's size and turns it, with the inherited offset, into the four local corners from
 * which the physics world builds its fixture.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/objects/SceneObject.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  ShapeChanged();
}

Rect BoxCollider2D::worldBounds() const {
  Vector3 scale = transform().lossyScale();
  Vector3 centre = transform().position() + Vector3(offset().x * scale.x, offset().y * scale.y);
  // Mirroring makes a scale negative; size 2 at scale -3 must still give width 6.
  float w = size_.x * std::abs(scale.x), h = size_.y * std::abs(scale.y);
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

Collider2D::Shape BoxCollider2D::LocalShape() const {
  const Vector2 c = offset(), h = size_ * 0.5f;
  return {Shape::Kind::Polygon, {c + Vector2(-h.x, -h.y), c + Vector2(h.x, -h.y), c + h, c + Vector2(-h.x, h.y)}, 0};
}

}  // namespace engine
