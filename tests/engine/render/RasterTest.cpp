/*
 * Draws each case twice, once with the real rasteriser onto a painted backdrop and once with a
 * slow, simple model, and compares the two surfaces pixel by pixel. A case pairs both drawings as
 * closures that run after the case list has been built, so they own or share what they use or
 * point to glyphs that outlive the list. The model also counts blends per pixel, and that count is
 * the error allowed there. The blur has its own test, which demands exact equality.
 */
#include "engine/render/Raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// Every primitive against a plain per-pixel model of the same draw: the
// straight-alpha "over" rounded to the nearest byte, tints and coverage
// times alpha rounded down, texels picked at each pixel centre. Each blend
// may put a drawn pixel one step off the model in a channel (two overlapping
// glyphs two steps); a pixel the model leaves alone must stay exactly as it
// was, and the surface stays opaque.
constexpr int kWidth = 64, kHeight = 48;

// Plain ints, so that differences may go negative and the blur's sums may pass 255 without
// wrapping.
struct Rgb {
  int r, g, b;
};

// A surface to draw on, with different channels and values everywhere.
Rgb Backdrop(int x, int y) { return {(x * 4 + y) % 256, (y * 5 + 3 * x) % 256, (255 - x * 3 - y * 2 + 512) % 256}; }

// The surface's bytes of the pixel at (x, y), row 0 at the bottom.
uint8_t* PixelOf(image::Pixels& pixels, int x, int y) {
  return pixels.rgba.data() + (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
}

void PaintBackdrop(image::Pixels& pixels) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = PixelOf(pixels, x, y);
      const Rgb b = Backdrop(x, y);
      // Alpha is not written: it stays as the Raster set it up, and the tests later require it to
      // be 255.
      p[0] = static_cast<uint8_t>(b.r), p[1] = static_cast<uint8_t>(b.g), p[2] = static_cast<uint8_t>(b.b);
    }
}

// Rounds to the nearest byte, halves upwards: 0.5 gives 127.5 and so 128.
int Byte(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); }

// Dividing by 255.0 keeps the fraction until the final rounding: 200 over 100 at alpha 128 is 100
// + 50.2, so 150.
int OverModel(int dest, int source, int alpha) {
  return static_cast<int>(std::lround(dest + (source - dest) * alpha / 255.0));
}

// The model's surface: colours per pixel, and how many blends each had.
struct Model {
  std::vector<Rgb> pixels;
  // Doubles as the tolerance of the comparison, so a pixel with no blend has to match the backdrop
  // exactly.
  std::vector<int> blends;
  Model() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(Backdrop(x, y));
    blends.assign(pixels.size(), 0);
  }
  void Blend(int x, int y, Rgb c, int alpha) {
    // Callers may pass positions off the surface, as a glyph hanging over an edge does; these are
    // dropped without being counted.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    const size_t at = static_cast<size_t>(y * kWidth + x);
    Rgb& p = pixels[at];
    p = {OverModel(p.r, c.r, alpha), OverModel(p.g, c.g, alpha), OverModel(p.b, c.b, alpha)};
    ++blends[at];
  }
};

// The upper edges are exclusive, so {10, 8, 41, 33} covers 31 x 25 pixels and rectangles that
// touch share none.
bool Inside(PixelRect r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

// The model of DrawTexture: each pixel centre mapped back into the source
// rectangle, its texel tinted.
void TextureModel(Model& model, const Texture2D& texture, Rect source, const Affine2& toScreen, Color tint,
                  PixelRect clip, const std::function<bool(int, int)>& keep) {
  Affine2 back;
  // A transform without an inverse fails the test and leaves the model as it was. The ASSERT form
  // returns from the function, which therefore has to be void.
  ASSERT_TRUE(toScreen.Invert(back));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!Inside(clip, x, y) || (keep && !keep(x, y))) continue;
      // Adding 0.5 samples at the pixel's centre. With scale 5.3 and offset 3.2, x = 10 maps to
      // (10.5 - 3.2) / 5.3 = 1.38, so texel 1 of the source rectangle is picked.
      const Vector2 p = back.Apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      if (!(p.x >= 0 && p.x < source.width && p.y >= 0 && p.y < source.height)) continue;
      const Color32 t = texture.GetPixel32(static_cast<int>(source.x) + static_cast<int>(p.x),
                                           static_cast<int>(source.y) + static_cast<int>(p.y));
      // Integer division rounds down: a texel alpha of 85 under a tint alpha of 179 gives 59.
      const int alpha = t.a * Byte(tint.a) / 255;
      // Skipped rather than blended with no effect, because a counted blend would loosen the
      // tolerance for a pixel that must stay untouched.
      if (alpha == 0) continue;
      model.Blend(x, y, {t.r * Byte(tint.r) / 255, t.g * Byte(tint.g) / 255, t.b * Byte(tint.b) / 255}, alpha);
    }
}

struct Case {
  std::string name;
  std::function<void(Raster&)> draw;
  std::function<void(Model&)> model;
};

// A texture whose neighbouring texels differ in every channel, with
// transparent, translucent and opaque texels.
Ref<Texture2D> Patterned() {
  Ref<Texture2D> texture = Texture2D::Create(7, 5);
  // Blue passes 255 in the far corner and wraps, 300 becoming 44, which still differs from its
  // neighbours. Alpha takes the four values 0, 85, 170 and 255.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      texture->SetPixel32(x, y, {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(255 - y * 50),
                                 static_cast<uint8_t>((x + y) * 30), static_cast<uint8_t>(((x * 5 + y) % 4) * 85)});
  return texture;
}

// A coverage bitmap made by hand holding every value from 0 to 255.
Font::Glyph EveryCoverage() {
  Font::Glyph glyph;
  glyph.width = 16;
  glyph.height = 16;
  for (int i = 0; i < 256; ++i) glyph.coverage.push_back(static_cast<uint8_t>(i));
  return glyph;
}

void GlyphModel(Model& model, const GlyphDraw& draw, PixelRect clip) {
  const Font::Glyph& glyph = *draw.glyph;
  const Rgb c{Byte(draw.color.r), Byte(draw.color.g), Byte(draw.color.b)};
  for (int row = 0; row < glyph.height; ++row)
    for (int column = 0; column < glyph.width; ++column) {
      // Coverage rows run downwards while y runs upwards, so row 0 lands on `top` and row 15 of a
      // glyph with top 40 on y = 25.
      const int x = draw.x + column, y = draw.top - row;
      if (!Inside(clip, x, y)) continue;
      // Rounded down as for textures: coverage 100 at colour alpha 115 gives 45, and coverage 2
      // gives 0, which leaves the pixel alone.
      const int alpha = glyph.coverage[static_cast<size_t>(row * glyph.width + column)] * Byte(draw.color.a) / 255;
      if (alpha > 0) model.Blend(x, y, c, alpha);
    }
}

std::vector<Case> Cases() {
  const PixelRect all{0, 0, kWidth, kHeight};
  const PixelRect window{10, 8, 41, 33};  // a mask's rectangle
  // Builds only the model's half of a fill. An empty `keep` accepts each pixel of the area.
  const auto fill = [](PixelRect area, Color color, std::function<bool(int, int)> keep = {}) {
    return [=](Model& m) {
      for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
          if (!keep || keep(x, y)) m.Blend(x, y, {Byte(color.r), Byte(color.g), Byte(color.b)}, Byte(color.a));
    };
  };
  // Blocks of 3 x 2 pixels, so the test changes its answer several times within a row and between
  // rows.
  const auto checker = [](int x, int y) { return (x / 3 + y / 2) % 2 == 0; };
  const Ref<Texture2D> pattern = Patterned();
  const Ref<Texture2D> flat = Texture2D::CreateFlat(9, 6, {200, 120, 40, 255});
  const auto texture = [](Ref<Texture2D> t, Rect source, Affine2 toScreen, Color tint, PixelRect clip,
                          std::function<bool(int, int)> keep = {}) {
    // Without a test the draw passes KeepAll, so both ways of calling DrawTexture are covered. The
    // captured Ref keeps the texture alive until the closures run.
    return Case{"", [=](Raster& r) {
                  if (keep) r.DrawTexture(*t, source, toScreen, tint, clip, keep);
                  else r.DrawTexture(*t, source, toScreen, tint, clip, KeepAll{});
                },
                [=](Model& m) { TextureModel(m, *t, source, toScreen, tint, clip, keep); }};
  };
  const auto named = [](std::string name, Case c) {
    c.name = std::move(name);
    return c;
  };
  // Rotated by `degrees` about the origin, scaled, then moved.
  const auto turned = [](float degrees, float scale, float tx, float ty) {
    // std::cos and std::sin take radians; 30 degrees become 0.524.
    const float a = degrees * 3.14159265f / 180;
    return Affine2{scale * std::cos(a), scale * std::sin(a), -scale * std::sin(a), scale * std::cos(a), tx, ty};
  };
  // Written as fractions of 255 so that Byte gives back exactly 204, 128, 255 and 179.
  const Color tint{204 / 255.0f, 128 / 255.0f, 1, 179 / 255.0f};

  std::vector<Case> cases;
  // The alphas include 1 and 254, right next to fully transparent and fully opaque.
  for (const Color color : {Color{1, 0.5f, 0.25f, 1}, Color{0.1f, 0.9f, 0.6f, 0.3f}, Color{1, 1, 1, 1 / 255.0f},
                            Color{0, 0, 0, 254 / 255.0f}, Color{0.7f, 0.2f, 1, 0.5f}}) {
    const PixelRect area{-5, 20, 30, 60};  // partly outside the surface
    cases.push_back({"fill a=" + std::to_string(Byte(color.a)), [=](Raster& r) { r.FillRect(area, color); },
                     fill(area.Intersect(all), color)});
  }
  cases.push_back({"fill through a test", [=](Raster& r) { r.FillWhere({3, 2, 50, 40}, {0.2f, 0.4f, 0.9f, 0.6f}, checker); },
                   fill({3, 2, 50, 40}, {0.2f, 0.4f, 0.9f, 0.6f}, checker)});
  cases.push_back(named("flat sprite, scaled", texture(flat, {0, 0, 9, 6}, {2.7f, 0, 0, 3.1f, 4.3f, 5.2f}, {1, 1, 1, 1}, all)));
  cases.push_back(named("flat sprite, scaled, tinted", texture(flat, {0, 0, 9, 6}, {2.7f, 0, 0, 3.1f, 4.3f, 5.2f}, tint, all)));
  cases.push_back(named("flat sprite, rotated", texture(flat, {0, 0, 9, 6}, turned(30, 3.3f, 30.2f, 4.1f), {1, 1, 1, 1}, all)));
  cases.push_back(named("flat sprite, rotated, tinted, masked",
                        texture(flat, {0, 0, 9, 6}, turned(30, 3.3f, 30.2f, 4.1f), tint, window)));
  cases.push_back(named("flat sprite through a test", texture(flat, {0, 0, 9, 6}, turned(-20, 4, 8.3f, 12.6f), tint, all, checker)));
  cases.push_back(named("texture, one to one", texture(pattern, {0, 0, 7, 5}, {1, 0, 0, 1, 20, 30}, {1, 1, 1, 1}, all)));
  cases.push_back(named("texture, scaled", texture(pattern, {0, 0, 7, 5}, {5.3f, 0, 0, 4.7f, 3.2f, 6.1f}, {1, 1, 1, 1}, all)));
  // The negative x scale mirrors the sprite: it extends leftwards from 50.2 to 50.2 - 7 x 5.3 =
  // 13.1.
  cases.push_back(named("texture, flipped, tinted", texture(pattern, {0, 0, 7, 5}, {-5.3f, 0, 0, 4.7f, 50.2f, 6.1f}, tint, all)));
  // The source leaves out the texture's outermost texels, so reading past its edge would bring in
  // visibly different colours.
  cases.push_back(named("texture, rotated, part of it", texture(pattern, {1, 1, 5, 3}, turned(40, 6.1f, 33.3f, 2.2f), tint, all)));
  cases.push_back(named("texture, rotated, masked", texture(pattern, {0, 0, 7, 5}, turned(-65, 5.9f, 12.4f, 40.3f), {1, 1, 1, 1}, window)));
  cases.push_back(named("texture through a test", texture(pattern, {0, 0, 7, 5}, {8.1f, 0, 0, 8.3f, 1.4f, 2.3f}, tint, all, checker)));

  // Static because the draws below hold a pointer to it and run after this function has returned.
  static const Font::Glyph every = EveryCoverage();
  for (const Color color : {Color{0.9f, 0.3f, 0.1f, 1}, Color{0.1f, 0.2f, 0.8f, 0.45f}}) {
    // The first two overlap in x 12 to 18 and y 25 to 35, where pixels may be blended twice; the
    // third hangs over the right and bottom edges.
    const std::vector<GlyphDraw> run = {{&every, 3, 40, color}, {&every, 12, 35, color}, {&every, 50, 10, color}};
    cases.push_back({"coverage masks a=" + std::to_string(Byte(color.a)), [=](Raster& r) { r.DrawGlyphs(run, all); },
                     [=](Model& m) {
                       for (const GlyphDraw& g : run) GlyphModel(m, g, all);
                     }});
  }
  // The face's own glyphs, in two colours, clipped by a mask.
  Ref<Font> font = Font::Builtin("Arial.ttf");
  std::vector<GlyphDraw> text;
  int pen = 2;
  for (const char32_t c : std::u32string(U"Ollop@8")) {
    const Font::Glyph& glyph = font->GetGlyph(c, 20);
    // A glyph whose top is 15 gets its highest row at y = 34. The size is read before the element
    // is added, so the first three glyphs are dark and the other four yellow, which changes the
    // colour within one run.
    text.push_back({&glyph, pen + glyph.left, 20 + glyph.top - 1,
                    text.size() < 3 ? Color{0.05f, 0.1f, 0.3f, 1} : Color{1, 0.9f, 0.2f, 1}});
    // The fraction of the advance is dropped, so each glyph starts on a whole pixel.
    pen += static_cast<int>(glyph.advance);
  }
  cases.push_back({"glyphs, masked", [=](Raster& r) { r.DrawGlyphs(text, window); },
                   [=](Model& m) {
                     for (const GlyphDraw& g : text) GlyphModel(m, g, window);
                   }});
  return cases;
}

TEST(Raster, EveryPrimitiveMatchesThePlainBlendWithinOneStep) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    image::Pixels pixels;
    // Has to come before the backdrop is painted, since PaintBackdrop writes into a buffer that
    // must already have its full size.
    Raster raster(pixels, kWidth, kHeight);
    PaintBackdrop(pixels);
    c.draw(raster);
    Model model;
    c.model(model);

    int touched = 0, faults = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const size_t at = static_cast<size_t>(y * kWidth + x);
        const uint8_t* p = PixelOf(pixels, x, y);
        const Rgb want = model.pixels[at];
        // The worst of the three channels decides, so one channel that is off cannot be hidden by
        // two good ones.
        const int off = std::max({std::abs(p[0] - want.r), std::abs(p[1] - want.g), std::abs(p[2] - want.b)});
        touched += model.blends[at] > 0;
        const bool fault = p[3] != 255 || off > model.blends[at];
        // Counts each fault but reports only the first five, which keeps a broken case readable.
        if (fault && ++faults <= 5)
          ADD_FAILURE() << "pixel " << x << ", " << y << ": " << int{p[0]} << " " << int{p[1]} << " " << int{p[2]}
                        << " " << int{p[3]} << ", the model " << want.r << " " << want.g << " " << want.b
                        << " after " << model.blends[at] << " blends";
      }
    // Guards against a case that passes only because its model leaves the surface alone.
    EXPECT_GT(touched, 20) << "the case draws nothing";
  }
}

// A box blur is the rounded mean of each channel's window of 2 r + 1 values
// (cut at the edges), along the rows and then along the columns: exactly.
TEST(Raster, BoxBlurIsTheRoundedMeanAlongRowsThenColumns) {
  // Radius 30 asks for 61 values, more than the 48 rows, so in the middle rows the column window
  // is cut at both ends.
  for (const int radius : {1, 4, 30}) {
    SCOPED_TRACE(radius);
    image::Pixels pixels;
    Raster raster(pixels, kWidth, kHeight);
    PaintBackdrop(pixels);
    raster.BoxBlur(radius);
    std::vector<Rgb> model = Model().pixels;
    // One pass along x (or y), from `from` into a new picture.
    const auto pass = [&](const std::vector<Rgb>& from, bool alongRows) {
      // The means go into a new picture, because writing them back would feed blurred values into
      // the windows that follow.
      std::vector<Rgb> to(from.size());
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const int at = alongRows ? x : y, size = alongRows ? kWidth : kHeight;
          // At x = 0 with radius 4 the window is 0 to 4, so the divisor is 5 rather than 9; the
          // mean is taken over the values present, with no padding.
          const int lo = std::max(0, at - radius), hi = std::min(size, at + radius + 1);
          int r = 0, g = 0, b = 0;
          for (int i = lo; i < hi; ++i) {
            const Rgb& v = from[static_cast<size_t>(alongRows ? y * kWidth + i : i * kWidth + x)];
            r += v.r, g += v.g, b += v.b;
          }
          const int n = hi - lo;
          // Adding half the count rounds to the nearest, halves upwards: a sum of 13 over 5 gives
          // 3, and 5 over 2 gives 3.
          to[static_cast<size_t>(y * kWidth + x)] = {(r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n};
        }
      return to;
    };
    // The order matters for an exact match, since the first pass already rounds to whole values
    // before the second one averages them.
    model = pass(pass(model, true), false);
    int faults = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* p = PixelOf(pixels, x, y);
        const Rgb want = model[static_cast<size_t>(y * kWidth + x)];
        if ((p[0] != want.r || p[1] != want.g || p[2] != want.b || p[3] != 255) && ++faults <= 5)
          ADD_FAILURE() << "pixel " << x << ", " << y << ": " << int{p[0]} << " " << int{p[1]} << " " << int{p[2]}
                        << ", the model " << want.r << " " << want.g << " " << want.b;
      }
  }
}

}  // namespace
}  // namespace engine
