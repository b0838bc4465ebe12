/*
 * Loads one TrueType face through stb_truetype and answers glyph, kerning and metric queries from
 * it. The Font methods for these hold no data of their own: they forward to a single Face, so
 * Fonts of different names give equal results and share its caches. Face reads the file when first
 * asked for, then fills its maps on demand, keeping font units for kerning and pixels for glyphs.
 * MeasureWidth builds on these queries, after DecodeUtf8 has turned the bytes into code points.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

// stb is third-party code: it is built here once, privately, without our
// warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

constexpr int kMaxSize = 512;

int ClampSize(int size) { return std::clamp(size, 1, kMaxSize); }

// The one built-in face: the file's bytes, stb's view of them, and the
// glyphs made so far.
class Face {
 public:
  static Face& instance() {
    static Face* face = new Face();  // never destroyed: glyph references stay valid
    return *face;
  }

  bool available() const { return available_; }

  const Font::Glyph& GetGlyph(char32_t codepoint, int size) {
    size = ClampSize(size);
    // The size fits in the low 16 bits because it is clamped to 512 first, so no two pairs share a
    // key: 'A' (65) at 16 gives 65 * 65536 + 16 = 4259856. The clamp's minimum of 1 also keeps a
    // key from being 0, the serial of a bitmap made by hand.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(size);
    // Callers keep references to these glyphs. An unordered_map leaves its elements in place when
    // it grows, which a vector or flat map would not. Without a face the entry stays empty, with
    // serial 0.
    auto [it, added] = glyphs_.try_emplace(key);
    if (added && available_) {
      Rasterise(it->second, codepoint, size);
      it->second.serial = key;
    }
    return it->second;
  }

  float Kerning(char32_t left, char32_t right, int size) {
    if (!available_) return 0;
    // In font units, the same at every size: looked up once per pair.
    const uint64_t pair = (static_cast<uint64_t>(left) << 32) | right;
    auto [it, added] = kerning_.try_emplace(pair, 0);
    if (added) it->second = stbtt_GetGlyphKernAdvance(&info_, GlyphIndex(left), GlyphIndex(right));
    // With 1000 units to the em, a pair value of -50 at size 20 moves the pen by -50 * 20 / 1000 =
    // -1 pixel.
    return static_cast<float>(it->second) * Scale(ClampSize(size));
  }

  Font::Metrics GetMetrics(int size) {
    if (!available_) return {};
    const float scale = Scale(ClampSize(size));
    // stb gives the descent as a negative number, hence the sign change and the subtraction. For
    // 800, -200 and a gap of 100 in a 1000-unit em, size 20 yields 16, 4 and 22.
    return {static_cast<float>(ascent_) * scale, static_cast<float>(-descent_) * scale,
            static_cast<float>(ascent_ - descent_ + lineGap_) * scale};
  }

 private:
  Face() {
    std::ifstream in(Font::builtinFaceFile(), std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    // stb keeps the data pointer in info_ and reads from it at every later query, so bytes_ must
    // not change or move after this. The empty test comes first so that stb never parses an absent
    // file.
    available_ = !bytes_.empty() && stbtt_InitFont(&info_, data, stbtt_GetFontOffsetForIndex(data, 0)) != 0;
    if (!available_) {
      Log::Error("Font: the built-in UI face \"" + Font::builtinFaceFile() + "\" could not be read; texts draw empty");
      return;
    }
    stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
  }

  float Scale(int size) const { return stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(size)); }

  int GlyphIndex(char32_t codepoint) {
    // Glyph lookup and kerning share this cache. Index 0, the face's missing-glyph box, is stored
    // like any other result, so an absent code point is searched for once.
    auto [it, added] = indexes_.try_emplace(codepoint, 0);
    if (added) it->second = stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
    return it->second;
  }

  void Rasterise(Font::Glyph& glyph, char32_t codepoint, int size) {
    const int index = GlyphIndex(codepoint);
    const float scale = Scale(size);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_, index, scale, scale, &x0, &y0, &x1, &y1);
    // The advance is already set at this point, so a blank glyph still moves the pen while its
    // size stays 0 and its coverage empty.
    if (x1 <= x0 || y1 <= y0) return;  // a space
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    glyph.left = x0;
    // stb's box has y growing downwards from the baseline, while Glyph::top grows upwards. A box
    // from y0 = -12 to y1 = 3 becomes height 15 and top 12.
    glyph.top = -y0;
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 0);
    stbtt_MakeGlyphBitmap(&info_, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale, scale, index);
  }

  std::string bytes_;
  stbtt_fontinfo info_{};
  bool available_ = false;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::unordered_map<uint64_t, Font::Glyph> glyphs_;
  std::unordered_map<char32_t, int> indexes_;
  std::unordered_map<uint64_t, int> kerning_;
};

}  // namespace

Ref<Font> Font::Builtin(const std::string& name) {
  static std::map<std::string, Ref<Font>> builtins;
  // A reference into the map, so the assignment below also stores the new font for later calls.
  Ref<Font>& font = builtins[name];
  // Destroyed by someone after all: make it anew rather than hand out null.
  if (!font) {
    font = Object::New<Font>();
    font->SetName(name);
  }
  return font;
}

const std::string& Font::builtinFaceFile() {
  static const std::string file = OLLOP_UI_FONT_FILE;
  return file;
}

bool Font::available() const { return Face::instance().available(); }

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int size) const {
  return Face::instance().GetGlyph(codepoint, size);
}

float Font::Kerning(char32_t left, char32_t right, int size) const {
  return Face::instance().Kerning(left, right, size);
}

Font::Metrics Font::GetMetrics(int size) const { return Face::instance().GetMetrics(size); }

float Font::MeasureWidth(std::string_view utf8, int size) const {
  float width = 0;
  char32_t previous = 0;
  for (char32_t c : DecodeUtf8(utf8)) {
    // Zero marks the start of the line, where there is no left neighbour to kern against.
    if (previous) width += Kerning(previous, c, size);
    width += GetGlyph(c, size).advance;
    previous = c;
  }
  return width;
}

std::u32string Font::DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
  for (size_t i = 0; i < utf8.size();) {
    const uint8_t lead = byte(i);
    // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that cannot
    // start a sequence. E2 82 AC has lead E2, so extra is 2 and c starts at 2, then becomes 0x82
    // and finally 0x20AC.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1f : extra == 2 ? lead & 0x0f : lead & 0x07;
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const uint8_t next = byte(i + static_cast<size_t>(k));
      if ((next >> 6) != 2) ok = false;
      c = (c << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and values past the last code point are broken too.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (c < kMinimum[extra] || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff)) ok = false;
    if (ok) {
      out.push_back(c);
      i += static_cast<size_t>(extra) + 1;
    } else {
      // Only the lead byte is skipped, so decoding resumes at the very next byte and valid text
      // after a broken lead survives: C3 followed by 'A' gives U+FFFD, then 'A'.
      out.push_back(0xfffd);
      ++i;
    }
  }
  return out;
}

}  // namespace engine
