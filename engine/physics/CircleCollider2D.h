#pragma once
// A 2D circle collider: a radius around the offset from the object's
// position. A scaled object scales the radius by its larger side.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  // A negative radius is taken as zero.
  void SetRadius(float radius) {
    radius_ = radius > 0 ? radius : 0;
    ShapeChanged();
  }

  Shape LocalShape() const override { return {Shape::Kind::Circle, {offset()}, radius_}; }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
