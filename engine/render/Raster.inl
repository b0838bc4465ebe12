// The draws of Raster that are templates on their per-pixel test.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/render/Texture2D.h"

namespace engine {

template <class Keep>
void Raster::FillWhere(PixelRect area, Color color, const Keep& keep) {
  area = area.Intersect(bounds());
  const Rgba c = ToRgba(color);
  if (area.empty() || c.a == 0) return;
  const uint32_t solid = Pack(c);
  const int count = area.x1 - area.x0;
  for (int y = area.y0; y < area.y1; ++y) {
    uint32_t* row = Texels(count);
    for (int i = 0; i < count; ++i) row[i] = keep(area.x0 + i, y) ? solid : 0;
    BlendRow(area.x0, y, row, count, {255, 255, 255, 255});
  }
}

template <class Keep>
void Raster::DrawTexture(const Texture2D& texture, Rect source, const Affine2& toScreen, Color tint, PixelRect clip,
                         const Keep& keep) {
  Affine2 toSource;
  if (!toScreen.Invert(toSource)) return;
  // The screen box around the rectangle's corners.
  const Vector2 corners[4] = {toScreen.Apply({0, 0}), toScreen.Apply({source.width, 0}),
                              toScreen.Apply({0, source.height}), toScreen.Apply({source.width, source.height})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vector2& p : corners) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const PixelRect area = PixelRect::Covering({minX, minY, maxX - minX, maxY - minY}).Intersect(clip).Intersect(bounds());
  if (area.empty()) return;
  const Rgba t = ToRgba(tint);
  if (t.a == 0) return;

  const auto flat = texture.flatColor();
  const std::span<const uint8_t> texels = flat ? std::span<const uint8_t>() : texture.GetRawTextureData();
  const int texWidth = texture.width();
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  const float w = source.width, h = source.height;
  const int lastU = static_cast<int>(w) - 1, lastV = static_cast<int>(h) - 1;
  // A flat texel colour, tinted once.
  Rgba f;
  if (flat) {
    const auto tinted = [](int texel, int by) { return static_cast<uint8_t>(texel * by / 255); };
    f = {tinted(flat->r, t.r), tinted(flat->g, t.g), tinted(flat->b, t.b), tinted(flat->a, t.a)};
    if (f.a == 0) return;
  }
  // A flat draw that keeps every pixel is solid spans, filled at the end.
  constexpr bool keepsAll = std::is_same_v<Keep, KeepAll>;
  const bool solid = flat && keepsAll;
  Spans spans;

  // When the source point does not move vertically along a row, a row's
  // columns depend on the row only through whether its source row is inside
  // at all: rows that start at the same source column share them.
  const bool rowsShareColumns = toSource.b == 0;
  bool known = false;
  float knownStartX = 0;
  int knownFirst = 0, knownLast = 0;

  for (int y = area.y0; y < area.y1; ++y) {
    const Vector2 start = toSource.Apply({static_cast<float>(area.x0) + 0.5f, static_cast<float>(y) + 0.5f});
    int first = 0, last = 0;
    if (known && start.x == knownStartX) {
      if (!(start.y >= 0 && start.y < h)) continue;
      first = knownFirst;
      last = knownLast;
    } else {
      Columns(toSource, start, area, w, h, first, last);
      if (rowsShareColumns && start.y >= 0 && start.y < h) {
        known = true;
        knownStartX = start.x;
        knownFirst = first;
        knownLast = last;
      }
    }
    if (first >= last) continue;
    if (solid) {
      spans.Add(y, first, last);
      continue;
    }
    const int count = last - first;
    uint32_t* row = Texels(count);
    if (flat) {
      const uint32_t colour = Pack(f);
      for (int i = 0; i < count; ++i) row[i] = keep(first + i, y) ? colour : 0;
      BlendRow(first, y, row, count, {255, 255, 255, 255});
      continue;
    }
    const float k0 = static_cast<float>(first - area.x0);
    Vector2 at{start.x + toSource.a * k0, start.y + toSource.b * k0};
    for (int i = 0; i < count; ++i, at.x += toSource.a, at.y += toSource.b) {
      if (!keep(first + i, y)) {
        row[i] = 0;
        continue;
      }
      // Clamped: the running sum may stray past an edge by a rounding step.
      const int u = std::clamp(static_cast<int>(at.x), 0, lastU) + sx;
      const int v = std::clamp(static_cast<int>(at.y), 0, lastV) + sy;
      std::memcpy(row + i,
                  texels.data() + (static_cast<size_t>(v) * static_cast<size_t>(texWidth) + static_cast<size_t>(u)) * 4,
                  4);
    }
    BlendRow(first, y, row, count, t);
  }
  if (solid) FillBoxes(spans.boxes, f);
}

}  // namespace engine
