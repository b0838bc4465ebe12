#pragma once
// The software renderer's drawing surface: opaque 8-bit RGBA pixels (alpha
// stays 255) addressed with the origin at the lower left, like screen points,
// held in an image's rows from the top down so a frame needs no copy; and the
// few primitives a frame is made of. Every primitive blends "over" and stays
// inside its clip rectangle and the surface.
//
// Solid fills and glyph masks are composited by pixman (its SIMD paths);
// textured spans, whose texels are picked by the renderer's own sampling, and
// fills through a per-pixel test are blended by the vectorised rows here.
// Either way a pixel is within one step of the exactly rounded blend.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Font.h"

union pixman_image;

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

// One glyph of a run: its bitmap's top left corner at surface column `x`,
// row `top` (the bitmap's first row), in `color`.
struct GlyphDraw {
  const Font::Glyph* glyph = nullptr;
  int x = 0, top = 0;
  Color color;
};

class Raster {
 public:
  // Draws into `target`, resized to the size (its buffer reused) and filled
  // with `background`, taken as opaque.
  Raster(image::Pixels& target, int width, int height, Color background = {0, 0, 0, 1});
  ~Raster();
  Raster(const Raster&) = delete;
  Raster& operator=(const Raster&) = delete;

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
  // Blends each glyph's coverage in its colour, one after the other (a later
  // glyph over an earlier one), inside `clip`.
  void DrawGlyphs(std::span<const GlyphDraw> glyphs, PixelRect clip);
  // A box blur of the given radius in pixels, rows then columns.
  void BoxBlur(int radius);

 private:
  // A straight (not premultiplied) RGBA colour, one byte a channel.
  struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
  };
  static Rgba ToRgba(Color color);
  static uint32_t Pack(Rgba c) {
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
           static_cast<uint32_t>(c.a) << 24;
  }

  // Collects a draw's solid spans row by row, as boxes: a row whose span has
  // the columns of the row below it grows that row's box.
  class Spans {
   public:
    void Add(int y, int x0, int x1);
    std::vector<PixelRect> boxes;
  };
  void FillBoxes(std::span<const PixelRect> boxes, Rgba color);
  // The columns [first, last) of the area's row whose source point (of its
  // first pixel centre) is `start` that map inside the w x h rectangle.
  static void Columns(const Affine2& toSource, Vector2 start, PixelRect area, float w, float h, int& first, int& last);
  // Blends `count` straight RGBA texels (R in the low byte), each tinted by
  // `tint` (products truncated), over row `y` from column `x` on.
  void BlendRow(int x, int y, const uint32_t* texels, int count, Rgba tint);
  // The scratch row of texels for BlendRow, at least `count` long.
  uint32_t* Texels(int count);

  uint8_t* Row(int y) { return target_.rgba.data() + static_cast<size_t>(height_ - 1 - y) * stride(); }
  size_t stride() const { return static_cast<size_t>(width_) * 4; }

  image::Pixels& target_;
  int width_;
  int height_;
  pixman_image* image_ = nullptr;
  std::vector<uint32_t> texels_;
};

}  // namespace engine

#include "engine/render/Raster.inl"
