// The textured draw of Raster, a template on its per-pixel test.
#include <algorithm>
#include <cmath>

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
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* row = Row(y);
    Vector2 t = toSource.Apply({static_cast<float>(area.x0) + 0.5f, static_cast<float>(y) + 0.5f});
    for (int x = area.x0; x < area.x1; ++x, t.x += toSource.a, t.y += toSource.b) {
      if (!(t.x >= 0 && t.x < w && t.y >= 0 && t.y < h)) continue;
      if (!keep(x, y)) continue;
      int r, g, b, a;
      if (flat) {
        r = flat->r, g = flat->g, b = flat->b, a = flat->a;
      } else {
        const int u = std::min(static_cast<int>(t.x), static_cast<int>(w) - 1) + sx;
        const int v = std::min(static_cast<int>(t.y), static_cast<int>(h) - 1) + sy;
        const uint8_t* texel = texels.data() + (static_cast<size_t>(v) * static_cast<size_t>(texWidth) + static_cast<size_t>(u)) * 4;
        r = texel[0], g = texel[1], b = texel[2], a = texel[3];
      }
      Blend(row + static_cast<size_t>(x) * 4, r * tr / 255, g * tg / 255, b * tb / 255, a * ta / 255);
    }
  }
}

}  // namespace engine
