#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/objects/SceneObject.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) { size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)}; }

Rect BoxCollider2D::worldBounds() const {
  Vector3 scale = transform().lossyScale();
  Vector3 centre = transform().position() + Vector3(offset_.x * scale.x, offset_.y * scale.y);
  float w = size_.x * std::abs(scale.x), h = size_.y * std::abs(scale.y);
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace engine
