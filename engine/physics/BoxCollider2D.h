#pragma once
// A 2D box collider: a rectangle of the object's plane given by a size and an
// offset from the object's position. It is the shape record that UI-side code
// sizes; contact simulation comes with the physics world.
#include "engine/core/Math.h"
#include "engine/objects/Component.h"

namespace engine {

class BoxCollider2D : public Component {
 public:
  Vector2 size() const { return size_; }
  // Negative sides make no sense for a box; they are taken as zero.
  void SetSize(Vector2 size);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  // The box in world space (the object's scale applies, rotation does not).
  Rect worldBounds() const;

 private:
  Vector2 size_{1, 1};
  Vector2 offset_;
  bool isTrigger_ = false;
};

}  // namespace engine
