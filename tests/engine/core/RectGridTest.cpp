#include "engine/core/RectGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

using Box = RectGrid::Box;

bool Holds(const Box& b, Vector2 p) { return p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1; }

// The boxes given for the point: in increasing index, and none left out
// that holds it.
void ExpectFindsAllThatHold(const RectGrid& grid, const std::vector<Box>& boxes, Vector2 p) {
  std::vector<size_t> given;
  grid.ForEachAt(p, [&](size_t i) {
    given.push_back(i);
    return true;
  });
  for (size_t k = 1; k < given.size(); ++k) ASSERT_LT(given[k - 1], given[k]) << p.x << "," << p.y;
  size_t next = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    while (next < given.size() && given[next] < i) ++next;
    if (Holds(boxes[i], p)) {
      EXPECT_TRUE(next < given.size() && given[next] == i) << "box " << i << " at " << p.x << "," << p.y;
    }
  }
}

// The points to try: a lattice past the bounds, and each box's corners and
// the points just inside its far edges.
std::vector<Vector2> Probes(const std::vector<Box>& boxes) {
  std::vector<Vector2> points;
  for (float x = -120; x <= 1400; x += 37)
    for (float y = -90; y <= 800; y += 29) points.push_back({x, y});
  for (const Box& b : boxes) {
    if (!std::isfinite(b.x0) || !std::isfinite(b.x1) || !std::isfinite(b.y0) || !std::isfinite(b.y1)) continue;
    const float xIn = std::nextafter(b.x1, b.x0), yIn = std::nextafter(b.y1, b.y0);
    for (Vector2 p : {Vector2{b.x0, b.y0}, Vector2{b.x1, b.y1}, Vector2{xIn, yIn}, Vector2{b.x0, yIn}, Vector2{xIn, b.y0}})
      points.push_back(p);
  }
  return points;
}

TEST(RectGrid, GivesEveryBoxThatHoldsAPointInIndexOrder) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  std::vector<Box> boxes = {
      {0, 0, 1280, 720},           // a full-screen panel: too large for the cells
      {100, 100, 160, 160},        // small ones, side by side and touching
      {160, 100, 220, 160},
      {130, 130, 190, 190},        // overlapping both
      {-kInf, 300, 50, 340},       // unbounded on one side
      {500, 500, 500, 560},        // empty: holds no point
      {700, 700, 600, 760},        // inverted: holds no point
      {kNaN, 0, 10, 10},           // a NaN bound: holds no point
      {-1e30f, -1e30f, 1e30f, 1e30f},  // finite but vast
      {1279.5f, 719.5f, 1280, 720},    // a sliver in the far corner
  };
  // And many of mixed sizes, from a fixed seed.
  std::mt19937 random(27);
  std::uniform_real_distribution<float> at(-50, 1300), size(0, 200);
  for (int i = 0; i < 400; ++i) {
    const float x = at(random), y = at(random) * 0.6f;
    const float w = i % 10 == 0 ? size(random) * 4 : size(random) / 4;
    boxes.push_back({x, y, x + w, y + w * 0.7f});
  }
  RectGrid grid;
  grid.Build(boxes);
  for (Vector2 p : Probes(boxes)) ExpectFindsAllThatHold(grid, boxes, p);

  int calls = 0;
  grid.ForEachAt({0, 0}, [&](size_t) { return ++calls > 5; });
  EXPECT_EQ(calls, 1);  // a false answer stops the visit
}

TEST(RectGrid, ABuildForgetsTheBoxesOfTheLast) {
  const auto row = [](float y, int count) {
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back({40.0f * static_cast<float>(i), y, 40.0f * static_cast<float>(i) + 30, y + 30});
    return boxes;
  };
  RectGrid grid;
  grid.Build(row(100, 40));
  const std::vector<Box> second = row(500, 20);
  grid.Build(second);
  for (Vector2 p : Probes(second)) {
    ExpectFindsAllThatHold(grid, second, p);
    grid.ForEachAt(p, [&](size_t i) {
      EXPECT_LT(i, second.size());
      return true;
    });
  }
  grid.Build({});
  grid.ForEachAt({25, 515}, [&](size_t i) {
    ADD_FAILURE() << "an empty grid gave box " << i;
    return true;
  });
}

}  // namespace
}  // namespace engine
