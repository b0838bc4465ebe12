#pragma once
// The software renderer's drawing surface: opaque 8-bit RGBA pixels (alpha
// stays 255) addressed with the origin at the lower left, like screen points,
// held in an image's rows from the top down so a frame needs no copy; and the
// few primitives a frame is made of. Every primitive blends "over" and stays
// inside its clip rectangle and the surface.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ImageCodec.h"

namespace engine {

class Texture2D;

// Pixel bounds, half open: columns x0..x1-1, rows y0..y1-1 (row 0 at the bottom).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect Intersect(const PixelRect& o) const;
  // The pixels whose centres lie inside `r` (in pixel units).
  static PixelRect Covering(Rect r);
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;
  // Nothing when the map squashes the plane to a line.
  bool Invert(Affine2& out) const;
  bool axisAligned() const { return b == 0 && c == 0; }
};

// The per-pixel test of a draw that keeps every pixel.
struct KeepAll {
  constexpr bool operator()(int, int) const { return true; }
};

class Raster {
 public:
  // Draws into `target`, resized to the size (its buffer reused) and black.
  Raster(image::Pixels& target, int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  PixelRect bounds() const { return {0, 0, width_, height_}; }

  // Fills everything with the colour, taken as opaque.
  void Clear(Color color);
  void FillRect(PixelRect area, Color color);
  // The same, only at the pixels for which `keep(x, y)` holds.
  template <class Keep>
  void FillWhere(PixelRect area, Color color, const Keep& keep);
  // Draws the texture rectangle `source` (texture pixels) through `toScreen`
  // (from the rectangle's own pixels, origin at its lower left, to surface
  // pixels), tinted. `keep` (when given) says per surface pixel centre whether
  // to draw it.
  template <class Keep>
  void DrawTexture(const Texture2D& texture, Rect source, const Affine2& toScreen, Color tint, PixelRect clip,
                   const Keep& keep);
  // Blends a coverage bitmap (rows from the top down) with its top left
  // corner at surface column `x`, row `top` (the bitmap's first row).
  void DrawCoverage(const uint8_t* coverage, int bitmapWidth, int bitmapHeight, int x, int top, Color color,
                    PixelRect clip);
  // A box blur of the given radius in pixels, rows then columns.
  void BoxBlur(int radius);


 private:
  // Source over the pixel, rounded to the nearest byte.
  static void Blend(uint8_t* px, int r, int g, int b, int a) {
    if (a <= 0) return;
    if (a >= 255) {
      px[0] = static_cast<uint8_t>(r);
      px[1] = static_cast<uint8_t>(g);
      px[2] = static_cast<uint8_t>(b);
      return;
    }
    px[0] = Mix(px[0], r, a);
    px[1] = Mix(px[1], g, a);
    px[2] = Mix(px[2], b, a);
  }
  static uint8_t Mix(int dst, int src, int a) {
    return static_cast<uint8_t>(dst + ((src - dst) * a + (src >= dst ? 127 : -127)) / 255);
  }
  uint8_t* Row(int y) { return target_.rgba.data() + static_cast<size_t>(height_ - 1 - y) * stride(); }
  size_t stride() const { return static_cast<size_t>(width_) * 4; }
  void Fill(uint8_t r, uint8_t g, uint8_t b);

  image::Pixels& target_;
  int width_;
  int height_;
};

}  // namespace engine

#include "engine/render/Raster.inl"
