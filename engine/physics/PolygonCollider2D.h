#pragma once
// A 2D polygon collider: the convex hull of up to eight points in the
// object's local space (moved by the offset). Fewer than three distinct
// points, or more than eight, make no shape; the collider then touches
// nothing and says so in the log.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  static constexpr int kMaxPoints = 8;

  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

  Shape LocalShape() const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// A 2D edge collider: a chain of line segments through its points. Edges
// block and report contacts but contain no points.
class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

  Shape LocalShape() const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
