#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::Covering(Rect r) {
  // A pixel is in when its centre is: columns from ceil(x - 0.5) on.
  const auto first = [](float v) {
    return static_cast<int>(std::clamp(std::ceil(v - 0.5f), -1.0e9f, 1.0e9f));
  };
  return {first(r.xMin()), first(r.yMin()), first(r.xMax()), first(r.yMax())};
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine2::Invert(Affine2& out) const {
  const float det = a * d - b * c;
  if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return false;
  out.a = d / det;
  out.b = -b / det;
  out.c = -c / det;
  out.d = a / det;
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

Raster::Raster(image::Pixels& target, int width, int height)
    : target_(target), width_(std::max(1, width)), height_(std::max(1, height)) {
  target_.width = width_;
  target_.height = height_;
  target_.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  Fill(0, 0, 0);
}

void Raster::Fill(uint8_t r, uint8_t g, uint8_t b) {
  // One row by pixels, the others copied from it.
  uint8_t* first = target_.rgba.data();
  for (int x = 0; x < width_; ++x) {
    first[x * 4] = r;
    first[x * 4 + 1] = g;
    first[x * 4 + 2] = b;
    first[x * 4 + 3] = 255;
  }
  for (int y = 1; y < height_; ++y) std::memcpy(first + static_cast<size_t>(y) * stride(), first, stride());
}

void Raster::Clear(Color color) {
  Fill(static_cast<uint8_t>(raster_detail::ToByte(color.r)), static_cast<uint8_t>(raster_detail::ToByte(color.g)),
       static_cast<uint8_t>(raster_detail::ToByte(color.b)));
}

void Raster::FillRect(PixelRect area, Color color) {
  area = area.Intersect(bounds());
  const int a = raster_detail::ToByte(color.a);
  if (area.empty() || a == 0) return;
  const int r = raster_detail::ToByte(color.r), g = raster_detail::ToByte(color.g), b = raster_detail::ToByte(color.b);
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* px = Row(y) + static_cast<size_t>(area.x0) * 4;
    for (int x = area.x0; x < area.x1; ++x, px += 4) Blend(px, r, g, b, a);
  }
}

void Raster::DrawCoverage(const uint8_t* coverage, int bitmapWidth, int bitmapHeight, int x, int top, Color color,
                          PixelRect clip) {
  const PixelRect area = PixelRect{x, top - bitmapHeight + 1, x + bitmapWidth, top + 1}.Intersect(clip).Intersect(bounds());
  const int alpha = raster_detail::ToByte(color.a);
  if (area.empty() || alpha == 0) return;
  const int r = raster_detail::ToByte(color.r), g = raster_detail::ToByte(color.g), b = raster_detail::ToByte(color.b);
  for (int y = area.y0; y < area.y1; ++y) {
    const uint8_t* source = coverage + static_cast<size_t>(top - y) * static_cast<size_t>(bitmapWidth);
    uint8_t* px = Row(y) + static_cast<size_t>(area.x0) * 4;
    for (int column = area.x0; column < area.x1; ++column, px += 4)
      Blend(px, r, g, b, source[column - x] * alpha / 255);
  }
}

void Raster::BoxBlur(int radius) {
  if (radius <= 0) return;
  std::vector<int> sums;
  std::vector<uint8_t> line;
  // One pass along `count` pixels `stride` bytes apart, starting at `first`.
  const auto pass = [&](uint8_t* first, int count, size_t stride) {
    line.resize(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i)
      for (int ch = 0; ch < 3; ++ch) line[static_cast<size_t>(i) * 3 + static_cast<size_t>(ch)] = first[static_cast<size_t>(i) * stride + static_cast<size_t>(ch)];
    sums.assign(static_cast<size_t>(count + 1) * 3, 0);
    for (int i = 0; i < count; ++i)
      for (int ch = 0; ch < 3; ++ch)
        sums[static_cast<size_t>(i + 1) * 3 + static_cast<size_t>(ch)] =
            sums[static_cast<size_t>(i) * 3 + static_cast<size_t>(ch)] + line[static_cast<size_t>(i) * 3 + static_cast<size_t>(ch)];
    for (int i = 0; i < count; ++i) {
      const int lo = std::max(0, i - radius), hi = std::min(count, i + radius + 1);
      for (int ch = 0; ch < 3; ++ch) {
        const int sum = sums[static_cast<size_t>(hi) * 3 + static_cast<size_t>(ch)] - sums[static_cast<size_t>(lo) * 3 + static_cast<size_t>(ch)];
        first[static_cast<size_t>(i) * stride + static_cast<size_t>(ch)] = static_cast<uint8_t>((sum + (hi - lo) / 2) / (hi - lo));
      }
    }
  };
  for (int y = 0; y < height_; ++y) pass(Row(y), width_, 4);
  for (int x = 0; x < width_; ++x) pass(target_.rgba.data() + static_cast<size_t>(x) * 4, height_, stride());
}

}  // namespace engine
