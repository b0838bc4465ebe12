#pragma once
// The base of 2D colliders: a shape in its object's local space that follows
// the object's transform. A collider rides on the nearest enabled rigid body
// on its object or above it; without one it stands still on a static body of
// its own. A trigger reports overlaps and pushes nothing. Disabling or
// removing a collider ends its contacts at once (the exits are delivered
// then).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  // The geometry of a collider in its object's local space.
  struct Shape {
    enum class Kind { Polygon, Circle, Chain };
    Kind kind = Kind::Polygon;
    // Polygon corners, chain points, or the circle's centre.
    std::vector<Vector2> points;
    float radius = 0;
  };

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
  }
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
  }

  // The rigid body this collider moves with, or null.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the world point lies inside the collider (edges contain nothing).
  bool OverlapPoint(Vector2 point) const;
  // The world rectangle around the collider as it stands now; empty while it
  // is disabled or has no usable shape.
  Rect bounds() const;

  // The shape in local space; an empty point list means no usable shape.
  virtual Shape LocalShape() const = 0;
  // Moves on whenever the local shape or the trigger flag changes.
  uint32_t shapeVersion() const { return shapeVersion_; }

  // For the 2D physics module: its record of this collider, null while it
  // keeps none (a look-up without a search, for the queries on one collider).
  void* physicsRecord() const { return physicsRecord_; }
  void SetPhysicsRecord(void* record) { physicsRecord_ = record; }

 protected:
  Collider2D() = default;
  // Subclasses call it from every setter of their shape.
  void ShapeChanged();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Doomed() override;

 private:
  bool isTrigger_ = false;
  Vector2 offset_;
  uint32_t shapeVersion_ = 0;
  void* physicsRecord_ = nullptr;
};

}  // namespace engine
