/*
 * Holds the points of the polygon and edge colliders and builds their shapes on request. Setting
 * points replaces the whole list and reports the change; the offset is added only to the copy made
 * for the shape.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

namespace {
std::vector<Vector2> Offset(const std::vector<Vector2>& points, Vector2 offset) {
  std::vector<Vector2> out;
  out.reserve(points.size());
  for (Vector2 p : points) out.push_back(p + offset);
  return out;
}
}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

Collider2D::Shape PolygonCollider2D::LocalShape() const {
  // With the default points and an offset of (1, 0), x runs from 0.5 to 1.5, while points() still
  // gives -0.5 to 0.5.
  return {Shape::Kind::Polygon, Offset(points_, offset()), 0};
}

Collider2D::Shape EdgeCollider2D::LocalShape() const { return {Shape::Kind::Chain, Offset(points_, offset()), 0}; }

}  // namespace engine
