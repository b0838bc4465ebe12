#pragma once
// A font asset. Every built-in font name draws with the engine's one built-in
// UI face (a TrueType file from the system's font package); texts hold a font
// by handle, so sharing one font is visible as handle equality.
//
// Glyphs are rasterised on first use for each size and kept. Without the face
// file (logged once) glyphs are empty and texts measure 0 wide.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Font final : public Object {
 public:
  // A glyph's coverage bitmap at one pixel size.
  struct Glyph {
    int width = 0, height = 0;
    // From the pen on the baseline to the bitmap's top left corner, in pixels,
    // y growing upwards (so `top` is usually positive).
    int left = 0, top = 0;
    // How far the pen moves after the glyph.
    float advance = 0;
    // width * height coverage values, rows from the top down.
    std::vector<uint8_t> coverage;
    // Names this bitmap for what is made from it once and kept (the
    // renderer's glyph masks): unique to the face's glyph of one code point
    // at one size, which never changes; 0 for a bitmap made by hand.
    uint64_t serial = 0;
  };
  // Vertical measures at one pixel size, in pixels.
  struct Metrics {
    float ascent = 0;   // above the baseline
    float descent = 0;  // below the baseline, as a positive number
    float lineHeight = 0;
  };

  // The engine's built-in font of that name ("Arial.ttf"): one object per
  // name, made on first use and handed out again after.
  static Ref<Font> Builtin(const std::string& name);
  // The TrueType file of the built-in UI face.
  static const std::string& builtinFaceFile();

  // Whether the face could be read.
  bool available() const;
  // The glyph of a code point at a size of `size` pixels to the em (sizes
  // are clamped to 1..512); a code point the face lacks gives its
  // missing-glyph box.
  const Glyph& GetGlyph(char32_t codepoint, int size) const;
  float Kerning(char32_t left, char32_t right, int size) const;
  Metrics GetMetrics(int size) const;
  // The advance width of one line of UTF-8 text (no markup, line breaks not
  // followed).
  float MeasureWidth(std::string_view utf8, int size) const;

  // UTF-8 to code points; broken sequences become U+FFFD.
  static std::u32string DecodeUtf8(std::string_view utf8);
};

}  // namespace engine
