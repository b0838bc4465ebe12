#include "engine/render/Raster.h"

#include <pixman.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Two pixels at a time, a channel in each 16-bit lane (the compiler's vector
// types: SSE2 on x86-64, NEON on ARM).
using Lanes = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(8)));

// x / 255 rounded to the nearest, exact for 0 <= x <= 255 * 255.
template <class T>
T DivideRounded(T x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
// x / 255 rounded down, exact for 0 <= x <= 255 * 255.
template <class T>
T DivideDown(T x) {
  x += 1;
  return (x + (x >> 8)) >> 8;
}

// The exactly rounded straight-alpha "over" of one channel.
inline uint8_t Over(unsigned source, unsigned alpha, unsigned dest) {
  return static_cast<uint8_t>(DivideRounded(source * alpha + dest * (255 - alpha)));
}

// The surface as pixman sees it. Its bytes are R, G, B, A; pixman's fast
// paths are for the word order A R G B, whose bytes are B, G, R, A, so pixman
// sees red and blue swapped: solid colours are handed over swapped too.
constexpr pixman_format_code_t kSurfaceFormat = PIXMAN_a8r8g8b8;

// A solid colour for pixman: premultiplied, 16 bits a channel, red and blue
// swapped.
pixman_color_t PixmanColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const auto premultiplied = [a](uint8_t c) { return static_cast<uint16_t>(DivideRounded(unsigned{c} * a) * 257); };
  return {premultiplied(b), premultiplied(g), premultiplied(r), static_cast<uint16_t>(a * 257)};
}

// The masks that glyph runs draw through, copied once per glyph bitmap and
// kept for the process (never destroyed: later statics may still draw).
pixman_glyph_cache_t* GlyphCache() {
  static pixman_glyph_cache_t* cache = pixman_glyph_cache_create();
  return cache;
}

// Pixman's images need rows a multiple of four bytes apart.
int MaskStride(int width) { return (width + 3) & ~3; }

// An 8-bit mask image over `bits` (MaskStride(width) bytes a row) holding the
// glyph's coverage, each value mapped through `scale`.
pixman_image_t* MaskImage(const Font::Glyph& glyph, const uint8_t* scale, std::vector<uint32_t>& bits) {
  const int stride = MaskStride(glyph.width);
  bits.assign(static_cast<size_t>(stride / 4) * static_cast<size_t>(glyph.height), 0);
  auto* rows = reinterpret_cast<uint8_t*>(bits.data());
  for (int y = 0; y < glyph.height; ++y) {
    const uint8_t* from = glyph.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph.width);
    uint8_t* to = rows + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = 0; x < glyph.width; ++x) to[x] = scale[from[x]];
  }
  return pixman_image_create_bits(PIXMAN_a8, glyph.width, glyph.height, bits.data(), stride);
}

// Blends the solid colour through the glyph's coverage (mapped through
// `scale`, when given) with the bitmap's top left at (x, row) of `dest`,
// rows counted from the top.
void DrawMask(pixman_image_t* dest, pixman_image_t* solid, const Font::Glyph& glyph, const uint8_t* scale, int x,
              int row, std::vector<uint32_t>& bits) {
  uint8_t identity[256];
  if (!scale) {
    for (int i = 0; i < 256; ++i) identity[i] = static_cast<uint8_t>(i);
    scale = identity;
  }
  pixman_image_t* mask = MaskImage(glyph, scale, bits);
  if (!mask) return;
  pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, dest, 0, 0, 0, 0, x, row, glyph.width, glyph.height);
  pixman_image_unref(mask);
}

// The cached mask of a rasterised glyph.
const void* CachedMask(const Font::Glyph& glyph, std::vector<uint32_t>& bits) {
  pixman_glyph_cache_t* cache = GlyphCache();
  void* key = reinterpret_cast<void*>(static_cast<uintptr_t>(glyph.serial));
  if (const void* mask = pixman_glyph_cache_lookup(cache, cache, key)) return mask;
  uint8_t identity[256];
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<uint8_t>(i);
  pixman_image_t* image = MaskImage(glyph, identity, bits);
  const void* mask = image ? pixman_glyph_cache_insert(cache, cache, key, 0, 0, image) : nullptr;
  if (image) pixman_image_unref(image);
  return mask;
}

}  // namespace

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

Raster::Raster(image::Pixels& target, int width, int height, Color background)
    : target_(target), width_(std::max(1, width)), height_(std::max(1, height)) {
  target_.width = width_;
  target_.height = height_;
  target_.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  static_assert(std::endian::native == std::endian::little);
  image_ = pixman_image_create_bits_no_clear(kSurfaceFormat, width_, height_,
                                             reinterpret_cast<uint32_t*>(target_.rgba.data()),
                                             static_cast<int>(stride()));
  Clear(background);
}

Raster::~Raster() { pixman_image_unref(image_); }

Raster::Rgba Raster::ToRgba(Color color) {
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void Raster::Clear(Color color) {
  Rgba c = ToRgba(color);
  c.a = 255;
  pixman_fill(reinterpret_cast<uint32_t*>(target_.rgba.data()), static_cast<int>(stride() / 4), 32, 0, 0, width_,
              height_, Pack(c));
}

void Raster::FillRect(PixelRect area, Color color) {
  area = area.Intersect(bounds());
  const Rgba c = ToRgba(color);
  if (area.empty() || c.a == 0) return;
  FillBoxes({&area, 1}, c);
}

void Raster::FillBoxes(std::span<const PixelRect> boxes, Rgba c) {
  if (boxes.empty()) return;
  // Pixman counts rows from the top.
  std::vector<pixman_box32_t> flipped;
  flipped.reserve(boxes.size());
  for (const PixelRect& r : boxes) flipped.push_back({r.x0, height_ - r.y1, r.x1, height_ - r.y0});
  const pixman_color_t color = PixmanColor(c.r, c.g, c.b, c.a);
  pixman_image_fill_boxes(PIXMAN_OP_OVER, image_, &color, static_cast<int>(flipped.size()), flipped.data());
}

// The columns [first, last) of the row from `start` (the source point of the
// area's first pixel centre) whose centres map inside the w x h rectangle.
// The source point moves linearly along the row, so the span is found once
// (one pixel wider each side, then checked per pixel for rounding).
void Raster::Columns(const Affine2& toSource, Vector2 start, PixelRect area, float w, float h, int& first,
                     int& last) {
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
  first = last = 0;
  if (hi < lo) return;
  // 0 <= lo <= hi <= the area's width here, so floor and ceiling are plain
  // integer steps.
  const int below = static_cast<int>(lo);
  int above = static_cast<int>(hi);
  if (static_cast<float>(above) < hi) ++above;
  first = area.x0 + std::max(0, below - 1);
  last = std::min(area.x1, area.x0 + above + 1);
  // The valid columns form one run, so only its ends need an exact test.
  const auto inside = [&](int x) {
    const float k = static_cast<float>(x - area.x0);
    const float u = start.x + toSource.a * k, v = start.y + toSource.b * k;
    return u >= 0 && u < w && v >= 0 && v < h;
  };
  while (first < last && !inside(first)) ++first;
  while (last > first && !inside(last - 1)) --last;
}

void Raster::Spans::Add(int y, int x0, int x1) {
  if (!boxes.empty()) {
    PixelRect& below = boxes.back();
    if (below.y1 == y && below.x0 == x0 && below.x1 == x1) {
      below.y1 = y + 1;
      return;
    }
  }
  boxes.push_back({x0, y, x1, y + 1});
}

uint32_t* Raster::Texels(int count) {
  if (texels_.size() < static_cast<size_t>(count)) texels_.resize(static_cast<size_t>(count));
  return texels_.data();
}

void Raster::BlendRow(int x, int y, const uint32_t* texels, int count, Rgba tint) {
  uint8_t* px = Row(y) + static_cast<size_t>(x) * 4;
  const Lanes by = {tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a};
  const Lanes alphaLanes = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
  int i = 0;
  for (; i + 2 <= count; i += 2, px += 8) {
    Bytes texel, dest;
    std::memcpy(&texel, texels + i, sizeof texel);
    std::memcpy(&dest, px, sizeof dest);
    const Lanes d = __builtin_convertvector(dest, Lanes);
    // The tinted colour, with the tinted alpha in each pixel's alpha lane.
    const Lanes s = DivideDown(__builtin_convertvector(texel, Lanes) * by);
    const Lanes a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    const Lanes blended = DivideRounded(s * a + d * (255 - a));
    // The surface's alpha stays as it is.
    const Bytes out = __builtin_convertvector((blended & ~alphaLanes) | (d & alphaLanes), Bytes);
    std::memcpy(px, &out, sizeof out);
  }
  for (; i < count; ++i, px += 4) {
    uint8_t texel[4];
    std::memcpy(texel, texels + i, 4);
    const unsigned alpha = DivideDown(unsigned{texel[3]} * tint.a);
    px[0] = Over(DivideDown(unsigned{texel[0]} * tint.r), alpha, px[0]);
    px[1] = Over(DivideDown(unsigned{texel[1]} * tint.g), alpha, px[1]);
    px[2] = Over(DivideDown(unsigned{texel[2]} * tint.b), alpha, px[2]);
  }
}

void Raster::DrawGlyphs(std::span<const GlyphDraw> glyphs, PixelRect clip) {
  clip = clip.Intersect(bounds());
  if (clip.empty() || glyphs.empty()) return;
  pixman_region32_t region;
  pixman_region32_init_rect(&region, clip.x0, height_ - clip.y1, static_cast<unsigned>(clip.x1 - clip.x0),
                            static_cast<unsigned>(clip.y1 - clip.y0));
  pixman_image_set_clip_region32(image_, &region);
  pixman_region32_fini(&region);
  pixman_glyph_cache_t* cache = GlyphCache();
  pixman_glyph_cache_freeze(cache);
  std::vector<pixman_glyph_t> run;
  std::vector<uint32_t> bits;
  for (size_t i = 0; i < glyphs.size();) {
    // Consecutive glyphs of one colour go as one run.
    const Rgba c = ToRgba(glyphs[i].color);
    size_t end = i + 1;
    while (end < glyphs.size() && ToRgba(glyphs[end].color) == c) ++end;
    if (c.a == 0) {
      i = end;
      continue;
    }
    // The colour is opaque and its alpha goes into the mask, so each pixel
    // is one rounding from the exact blend.
    const pixman_color_t opaque = PixmanColor(c.r, c.g, c.b, 255);
    pixman_image_t* solid = pixman_image_create_solid_fill(&opaque);
    if (c.a == 255) {
      run.clear();
      for (; i < end; ++i) {
        const Font::Glyph& glyph = *glyphs[i].glyph;
        if (glyph.coverage.empty()) continue;
        if (glyph.serial == 0) {
          // Not cached: a bitmap made by hand may not stay.
          DrawMask(image_, solid, glyph, nullptr, glyphs[i].x, height_ - 1 - glyphs[i].top, bits);
          continue;
        }
        if (const void* mask = CachedMask(glyph, bits)) run.push_back({glyphs[i].x, height_ - 1 - glyphs[i].top, mask});
      }
      if (!run.empty())
        pixman_composite_glyphs_no_mask(PIXMAN_OP_OVER, solid, image_, 0, 0, 0, 0, cache, static_cast<int>(run.size()),
                                        run.data());
    } else {
      // Today's rule for a translucent text: coverage times alpha, rounded down.
      uint8_t scale[256];
      for (unsigned m = 0; m < 256; ++m) scale[m] = static_cast<uint8_t>(m * c.a / 255);
      for (; i < end; ++i)
        if (!glyphs[i].glyph->coverage.empty())
          DrawMask(image_, solid, *glyphs[i].glyph, scale, glyphs[i].x, height_ - 1 - glyphs[i].top, bits);
    }
    pixman_image_unref(solid);
    i = end;
  }
  pixman_glyph_cache_thaw(cache);
  pixman_image_set_clip_region32(image_, nullptr);
}

void Raster::BoxBlur(int radius) {
  if (radius <= 0) return;
  // Each channel becomes the rounded mean of the window of 2 radius + 1
  // values around it (cut at the edges), first along the rows, then along
  // the columns. The columns are done a row at a time, with the window's
  // sums of every column kept together, so memory is read in order.
  // (sum + n / 2) / n: n is small and the sum below 2^20, so the product
  // with the reciprocal is exact after the floor.
  const auto mean = [](int sum, int n, double reciprocal) {
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(sum + n / 2) * reciprocal + 0.5 * reciprocal));
  };
  const int channels = 3;
  std::vector<int> sums;
  std::vector<uint8_t> line;
  for (int y = 0; y < height_; ++y) {
    uint8_t* row = Row(y);
    line.resize(static_cast<size_t>(width_) * channels);
    for (int x = 0; x < width_; ++x)
      for (int ch = 0; ch < channels; ++ch)
        line[static_cast<size_t>(x * channels + ch)] = row[static_cast<size_t>(x) * 4 + static_cast<size_t>(ch)];
    sums.assign(static_cast<size_t>(width_ + 1) * channels, 0);
    for (int x = 0; x < width_; ++x)
      for (int ch = 0; ch < channels; ++ch)
        sums[static_cast<size_t>((x + 1) * channels + ch)] =
            sums[static_cast<size_t>(x * channels + ch)] + line[static_cast<size_t>(x * channels + ch)];
    for (int x = 0; x < width_; ++x) {
      const int lo = std::max(0, x - radius), hi = std::min(width_, x + radius + 1);
      const double reciprocal = 1.0 / (hi - lo);
      for (int ch = 0; ch < channels; ++ch)
        row[static_cast<size_t>(x) * 4 + static_cast<size_t>(ch)] =
            mean(sums[static_cast<size_t>(hi * channels + ch)] - sums[static_cast<size_t>(lo * channels + ch)],
                 hi - lo, reciprocal);
    }
  }
  // The columns: the rows as the row pass left them (from the top down),
  // and the window's sums per column and channel.
  const size_t rowValues = static_cast<size_t>(width_) * 4;
  const std::vector<uint8_t> before(target_.rgba.begin(), target_.rgba.end());
  sums.assign(rowValues, 0);
  const auto add = [&](int y, int sign) {
    const uint8_t* from = before.data() + static_cast<size_t>(y) * rowValues;
    for (size_t i = 0; i < rowValues; ++i) sums[i] += sign * from[i];
  };
  int lo = 0, hi = 0;  // the window's rows, counted from the top
  for (int y = 0; y < height_; ++y) {
    const int wantLo = std::max(0, y - radius), wantHi = std::min(height_, y + radius + 1);
    for (; hi < wantHi; ++hi) add(hi, 1);
    for (; lo < wantLo; ++lo) add(lo, -1);
    const int n = hi - lo;
    const double reciprocal = 1.0 / n;
    uint8_t* row = target_.rgba.data() + static_cast<size_t>(y) * rowValues;
    for (size_t i = 0; i < rowValues; ++i)
      if (i % 4 != 3) row[i] = mean(sums[i], n, reciprocal);
  }
}

}  // namespace engine
