#include "engine/core/RectGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A box over more cells than this is looked at by every point instead: a
// few full-screen panels must not fill every cell.
constexpr int kMaxCellsOfABox = 16;
constexpr int kMaxSide = 1024;
// So few boxes are all looked at: a grid would cost more than it saves.
constexpr size_t kMaxBoxesScanned = 16;

bool HoldsAPoint(const RectGrid::Box& b) { return b.x0 < b.x1 && b.y0 < b.y1; }

bool Bounded(const RectGrid::Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

}  // namespace

void RectGrid::Build(const std::vector<Box>& boxes) {
  columns_ = rows_ = 0;
  cellStart_.clear();
  entries_.clear();
  large_.clear();
  size_t bounded = 0;
  x0_ = y0_ = INFINITY;
  x1_ = y1_ = -INFINITY;
  for (const Box& b : boxes) {
    if (!HoldsAPoint(b) || !Bounded(b)) continue;
    ++bounded;
    x0_ = std::min(x0_, b.x0);
    y0_ = std::min(y0_, b.y0);
    x1_ = std::max(x1_, b.x1);
    y1_ = std::max(y1_, b.y1);
  }
  if (bounded <= kMaxBoxesScanned) {
    for (size_t i = 0; i < boxes.size(); ++i)
      if (HoldsAPoint(boxes[i])) large_.push_back(static_cast<uint32_t>(i));
    return;
  }
  // Square cells, about two a box, over the bounds of the bounded boxes.
  const double width = static_cast<double>(x1_) - x0_, height = static_cast<double>(y1_) - y0_;
  const double side = std::sqrt(width * height / (2.0 * static_cast<double>(bounded)));
  columns_ = static_cast<int>(std::clamp(std::ceil(width / side), 1.0, static_cast<double>(kMaxSide)));
  rows_ = static_cast<int>(std::clamp(std::ceil(height / side), 1.0, static_cast<double>(kMaxSide)));
  columnsPerUnit_ = columns_ / width;
  rowsPerUnit_ = rows_ / height;
  const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);

  // The cells of a box; false for one that goes to the large list.
  struct Span {
    int c0, r0, c1, r1;
  };
  const auto spanOf = [&](const Box& b, Span& s) {
    if (!Bounded(b)) return false;
    s = {Column(b.x0), Row(b.y0), Column(b.x1), Row(b.y1)};
    return (s.c1 - s.c0 + 1) * (s.r1 - s.r0 + 1) <= kMaxCellsOfABox;
  };
  const auto forEachCell = [&](const Span& s, auto&& call) {
    for (int r = s.r0; r <= s.r1; ++r)
      for (int c = s.c0; c <= s.c1; ++c)
        call(static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c));
  };
  // Counted first, then filled, so that each cell's list is one run.
  cellStart_.assign(cells + 1, 0);
  Span s{};
  for (const Box& b : boxes)
    if (HoldsAPoint(b) && spanOf(b, s)) forEachCell(s, [&](size_t cell) { ++cellStart_[cell + 1]; });
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  entries_.resize(cellStart_[cells]);
  cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!HoldsAPoint(boxes[i])) continue;
    if (spanOf(boxes[i], s)) {
      forEachCell(s, [&](size_t cell) { entries_[cursor_[cell]++] = static_cast<uint32_t>(i); });
    } else {
      large_.push_back(static_cast<uint32_t>(i));
    }
  }
}

}  // namespace engine
