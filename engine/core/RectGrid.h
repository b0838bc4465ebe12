#pragma once
// Numbered boxes on a plane, for finding the few that may hold a point
// without testing every one: a uniform grid of about two cells a box, each
// cell listing the boxes that overlap it. Boxes too large for the grid (more
// than a handful of cells, or unbounded), and all of a handful of boxes, are
// kept in one list that every point looks at. An answer is a superset: the
// caller tests each box it is given exactly, with its own rule.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RectGrid {
 public:
  // The half-open box [x0, x1) x [y0, y1); one that holds no point (empty,
  // or with a NaN bound) is never given.
  struct Box {
    float x0, y0, x1, y1;
  };

  // Indexes the boxes under their positions; the storage is kept for the
  // next build.
  void Build(const std::vector<Box>& boxes);

  // Calls `visit(index)` for each box that may hold the point, in increasing
  // index, until it returns false.
  template <class Visit>
  void ForEachAt(Vector2 p, Visit visit) const;

 private:
  // The cell of a coordinate, clamped to the grid. Coordinates go to cells
  // through doubles: the map is monotonic, so a point inside a box always
  // lands in one of the box's cells. Clamped first, the cast rounds down.
  int Column(float x) const { return Cell(x, x0_, columnsPerUnit_, columns_); }
  int Row(float y) const { return Cell(y, y0_, rowsPerUnit_, rows_); }
  static int Cell(float v, float origin, double perUnit, int count) {
    const double t = (static_cast<double>(v) - origin) * perUnit;
    return static_cast<int>(std::clamp(t, 0.0, static_cast<double>(count - 1)));
  }

  float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // the bounds of the boxes in cells
  double columnsPerUnit_ = 1, rowsPerUnit_ = 1;
  int columns_ = 0, rows_ = 0;
  // Cell c lists entries_[cellStart_[c] .. cellStart_[c + 1]), in increasing index.
  std::vector<uint32_t> cellStart_;
  std::vector<uint32_t> entries_;
  // The boxes every point looks at, in increasing index.
  std::vector<uint32_t> large_;
  std::vector<uint32_t> cursor_;  // scratch of Build
};

template <class Visit>
void RectGrid::ForEachAt(Vector2 p, Visit visit) const {
  const uint32_t* cell = nullptr;
  const uint32_t* cellEnd = nullptr;
  // Written so that a NaN coordinate lands outside.
  if (columns_ > 0 && p.x >= x0_ && p.x < x1_ && p.y >= y0_ && p.y < y1_) {
    const size_t c = static_cast<size_t>(Row(p.y)) * static_cast<size_t>(columns_) + static_cast<size_t>(Column(p.x));
    cell = entries_.data() + cellStart_[c];
    cellEnd = entries_.data() + cellStart_[c + 1];
  }
  const uint32_t* large = large_.data();
  const uint32_t* largeEnd = large + large_.size();
  // Both lists are in increasing index: merged, they stay so.
  while (cell != cellEnd || large != largeEnd) {
    const bool fromCell = large == largeEnd || (cell != cellEnd && *cell < *large);
    const uint32_t index = fromCell ? *cell++ : *large++;
    if (!visit(static_cast<size_t>(index))) return;
  }
}

}  // namespace engine
