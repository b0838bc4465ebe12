#pragma once
// A 2D box collider: a rectangle of the object's plane given by a size and an
// offset from the object's position; it turns and scales with the object.
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  // Negative sides make no sense for a box; they are taken as zero.
  void SetSize(Vector2 size);
  // The box in world space (the object's scale applies, rotation does not).
  Rect worldBounds() const;

  Shape LocalShape() const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
