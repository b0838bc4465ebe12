#pragma once
// The software renderer's drawing surface: opaque 8-bit RGB pixels (alpha is
// kept at 255) with the origin at the lower left, like screen points, and the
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

class Raster {
 public:
  Raster(int width, int height);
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

  Color32 At(int x, int y) const;
  // Rows from the top down, as image files store them.
  image::Pixels ToImage() const;

 private:
  void Blend(uint8_t* px, int r, int g, int b, int a) const;
  uint8_t* Row(int y) { return rgba_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4; }

  int width_;
  int height_;
  std::vector<uint8_t> rgba_;  // rows from the bottom up
};

}  // namespace engine

#include "engine/render/Raster.inl"
