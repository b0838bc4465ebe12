// The textured draw of Raster, a template on its per-pixel test.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/render/Texture2D.h"

namespace engine {

namespace raster_detail {
inline int ToByte(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace raster_detail

template <class Keep>
void Raster::FillWhere(PixelRect area, Color color, const Keep& keep) {
  area = area.Intersect(bounds());
  const int a = raster_detail::ToByte(color.a);
  if (area.empty() || a == 0) return;
  const int r = raster_detail::ToByte(color.r), g = raster_detail::ToByte(color.g), b = raster_detail::ToByte(color.b);
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* px = Row(y) + static_cast<size_t>(area.x0) * 4;
    for (int x = area.x0; x < area.x1; ++x, px += 4)
      if (keep(x, y)) Blend(px, r, g, b, a);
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
  const int tr = raster_detail::ToByte(tint.r), tg = raster_detail::ToByte(tint.g),
            tb = raster_detail::ToByte(tint.b), ta = raster_detail::ToByte(tint.a);
  if (ta == 0) return;

  const auto flat = texture.flatColor();
  const std::span<const uint8_t> texels = flat ? std::span<const uint8_t>() : texture.GetRawTextureData();
  const int texWidth = texture.width();
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  const float w = source.width, h = source.height;
  const int lastU = static_cast<int>(w) - 1, lastV = static_cast<int>(h) - 1;
  // A flat texel colour, tinted once.
  int fr = 0, fg = 0, fb = 0, fa = 0;
  if (flat) fr = flat->r * tr / 255, fg = flat->g * tg / 255, fb = flat->b * tb / 255, fa = flat->a * ta / 255;
  if (flat && fa == 0) return;

  for (int y = area.y0; y < area.y1; ++y) {
    // The columns of this row whose centres map inside the rectangle: the
    // source point moves linearly along the row, so the span is found once
    // per row (one pixel wider each side, checked per pixel for rounding).
    const Vector2 start = toSource.Apply({static_cast<float>(area.x0) + 0.5f, static_cast<float>(y) + 0.5f});
    float lo = 0, hi = static_cast<float>(area.x1 - area.x0);
    const auto limit = [&](float origin, float step, float size) {
      if (step == 0) {
        if (!(origin >= 0 && origin < size)) hi = -1;
        return;
      }
      float a = -origin / step, b = (size - origin) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    limit(start.x, toSource.a, w);
    limit(start.y, toSource.b, h);
    if (hi < lo) continue;
    int first = area.x0 + std::max(0, static_cast<int>(std::floor(lo)) - 1);
    int last = std::min(area.x1, area.x0 + static_cast<int>(std::ceil(hi)) + 1);
    // The valid columns form one run, so only its ends need an exact test.
    const auto inside = [&](int x) {
      const float k = static_cast<float>(x - area.x0);
      const float u = start.x + toSource.a * k, v = start.y + toSource.b * k;
      return u >= 0 && u < w && v >= 0 && v < h;
    };
    while (first < last && !inside(first)) ++first;
    while (last > first && !inside(last - 1)) --last;
    if (first >= last) continue;
    uint8_t* px = Row(y) + static_cast<size_t>(first) * 4;
    if (flat) {
      if constexpr (std::is_same_v<Keep, KeepAll>) {
        if (fa == 255) {
          for (int x = first; x < last; ++x, px += 4) {
            px[0] = static_cast<uint8_t>(fr);
            px[1] = static_cast<uint8_t>(fg);
            px[2] = static_cast<uint8_t>(fb);
          }
          continue;
        }
      }
      for (int x = first; x < last; ++x, px += 4)
        if (keep(x, y)) Blend(px, fr, fg, fb, fa);
      continue;
    }
    const float k0 = static_cast<float>(first - area.x0);
    Vector2 t{start.x + toSource.a * k0, start.y + toSource.b * k0};
    for (int x = first; x < last; ++x, px += 4, t.x += toSource.a, t.y += toSource.b) {
      if (!keep(x, y)) continue;
      // Clamped: the running sum may stray past an edge by a rounding step.
      const int u = std::clamp(static_cast<int>(t.x), 0, lastU) + sx;
      const int v = std::clamp(static_cast<int>(t.y), 0, lastV) + sy;
      const uint8_t* texel =
          texels.data() + (static_cast<size_t>(v) * static_cast<size_t>(texWidth) + static_cast<size_t>(u)) * 4;
      if (texel[3] == 0) continue;
      Blend(px, texel[0] * tr / 255, texel[1] * tg / 255, texel[2] * tb / 255, texel[3] * ta / 255);
    }
  }
}

}  // namespace engine
