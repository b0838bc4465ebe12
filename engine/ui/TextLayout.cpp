/*
 * Places the glyphs of a text inside a rectangle whose y grows upwards from its bottom. The text
 * is decoded, its markup becomes a colour and size on each character, and the result is cut into
 * lines, measured and positioned. Best fit repeats that pass at smaller and smaller sizes until
 * one fits. The preferred sizes run it with wrapping, truncation and best fit off, and read only
 * the extent.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/ColorUtility.h"

namespace engine {
namespace {

struct StyledChar {
  char32_t c;
  Color color;
  int size;
};

// The characters with their colour and size; markup tags (when on) are
// consumed, anything that is not a known tag is shown as written.
std::vector<StyledChar> Style(std::u32string_view text, const TextLayoutSettings& s, int baseSize) {
  std::vector<StyledChar> out;
  // The base entry of each stack is never popped, so back() stays valid and a closing tag with
  // nothing open is shown as written.
  std::vector<Color> colors{s.color};
  std::vector<int> sizes{baseSize};
  for (size_t i = 0; i < text.size(); ++i) {
    if (s.richText && text[i] == U'<') {
      const size_t close = text.find(U'>', i);
      if (close != std::u32string_view::npos) {
        std::string tag;
        bool ascii = true;
        for (char32_t c : text.substr(i + 1, close - i - 1)) {
          // The cast below keeps only the low byte, so U+0162 would turn into 'b'; the flag keeps
          // such a tag from matching.
          if (c > 0x7f) ascii = false;
          tag.push_back(static_cast<char>(c));
        }
        bool known = ascii;
        if (!ascii) {
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
        } else if (tag.rfind("color=", 0) == 0) {
          std::string value = tag.substr(6);
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
          if (auto color = ColorUtility::ParseHtmlString(value)) {
            Color c = *color;
            // Fading the whole text fades its coloured parts too: base alpha 0.5 and tag alpha 0.8
            // give 0.4.
            c.a *= s.color.a;
            colors.push_back(c);
          } else {
            known = false;
          }
        } else if (tag == "/color" && colors.size() > 1) {
          colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0) {
          char* end = nullptr;
          const long size = std::strtol(tag.c_str() + 5, &end, 10);
          if (end && *end == 0 && size > 0 && size <= 512) sizes.push_back(static_cast<int>(size));
          else known = false;
        } else if (tag == "/size" && sizes.size() > 1) {
          sizes.pop_back();
        } else {
          known = false;
        }
        if (known) {
          i = close;
          continue;
        }
      }
    }
    out.push_back({text[i], colors.back(), sizes.back()});
  }
  return out;
}

struct Line {
  size_t begin = 0, end = 0;  // into the styled characters, spaces at a wrap left out
  float width = 0;
  float ascent = 0, height = 0;
};

float Advance(const Font& font, const std::vector<StyledChar>& chars, size_t i) {
  float a = font.GetGlyph(chars[i].c, chars[i].size).advance;
  if (i > 0 && chars[i - 1].size == chars[i].size && chars[i - 1].c != U'\n')
    a += font.Kerning(chars[i - 1].c, chars[i].c, chars[i].size);
  return a;
}

void Measure(const Font& font, const std::vector<StyledChar>& chars, Line& line, int baseSize, float spacing) {
  line.width = 0;
  // An empty line takes the base size, so blank lines keep their height; otherwise the largest
  // character sets it.
  int largest = line.begin == line.end ? baseSize : 0;
  for (size_t i = line.begin; i < line.end; ++i) {
    line.width += Advance(font, chars, i);
    largest = std::max(largest, chars[i].size);
  }
  const Font::Metrics m = font.GetMetrics(largest);
  line.ascent = m.ascent;
  line.height = m.lineHeight * spacing;
}

// Breaks at line feeds and, when wrapping, at the last space before the
// width is passed; a word wider than the rectangle stays whole on its line.
std::vector<Line> BreakLines(const Font& font, const std::vector<StyledChar>& chars, float width, bool wrap) {
  std::vector<Line> lines;
  size_t start = 0;
  // The bound includes the end, so empty text gives one empty line and a final line feed gives one
  // more.
  while (start <= chars.size()) {
    size_t end = start;
    while (end < chars.size() && chars[end].c != U'\n') ++end;
    size_t lineStart = start;
    while (wrap) {
      float x = 0;
      size_t lastSpace = std::string::npos;
      size_t breakAt = std::string::npos;
      for (size_t i = lineStart; i < end; ++i) {
        if (chars[i].c == U' ') lastSpace = i;
        x += Advance(font, chars, i);
        // A space may pass the width without causing a break. The break must lie after the line's
        // start, so that each pass moves on and the loop ends. With width 50 and 10 per character,
        // "aaa bbb" passes it at the second b and splits at the space.
        if (x > width + 0.01f && chars[i].c != U' ' && lastSpace != std::string::npos && lastSpace > lineStart) {
          breakAt = lastSpace;
          break;
        }
      }
      if (breakAt == std::string::npos) break;
      lines.push_back({lineStart, breakAt});
      lineStart = breakAt + 1;
    }
    lines.push_back({lineStart, end});
    if (end >= chars.size()) break;
    start = end + 1;
  }
  return lines;
}

TextLayout LayoutAt(const Font& font, const std::u32string& text, Vector2 rect, const TextLayoutSettings& s, int size,
                    bool& fits) {
  TextLayout layout;
  layout.fontSize = size;
  std::vector<StyledChar> chars = Style(text, s, size);
  std::vector<Line> lines = BreakLines(font, chars, rect.x, s.horizontalOverflow == HorizontalWrapMode::Wrap);
  fits = true;
  float total = 0;
  size_t shown = 0;
  for (Line& line : lines) {
    Measure(font, chars, line, size, s.lineSpacing);
    if (line.width > rect.x + 0.01f) fits = false;
    // Under Truncate the first line that passes the bottom ends the loop, so neither it nor any
    // later line counts in the extent.
    if (total + line.height > rect.y + 0.01f) {
      fits = false;
      if (s.verticalOverflow == VerticalWrapMode::Truncate) break;
    }
    total += line.height;
    layout.extent.x = std::max(layout.extent.x, line.width);
    ++shown;
  }
  lines.resize(shown);
  layout.extent.y = total;

  // Relies on TextAnchor listing its values in rows of three: LowerCenter is 7, giving column 1
  // and row 2.
  const int column = static_cast<int>(s.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(s.alignment) / 3;     // upper, middle, lower
  // Middle centres the block: in a height of 100, lines totalling 40 start at 70 and end at 30.
  float top = row == 0 ? rect.y : row == 1 ? (rect.y + total) / 2 : total;
  for (const Line& line : lines) {
    const float baseline = top - line.ascent;
    float x = column == 0 ? 0 : column == 1 ? (rect.x - line.width) / 2 : rect.x - line.width;
    for (size_t i = line.begin; i < line.end; ++i) {
      // Advance less the glyph's own advance leaves the kerning, which shifts the glyph before it
      // is placed. The line's first glyph gets none and stays where the alignment put it.
      if (i > line.begin) x += Advance(font, chars, i) - font.GetGlyph(chars[i].c, chars[i].size).advance;
      // Only the stored place is rounded; x keeps its fraction, so errors do not add up along the
      // line.
      layout.glyphs.push_back({chars[i].c, chars[i].size, {std::round(x), std::round(baseline)}, chars[i].color});
      x += font.GetGlyph(chars[i].c, chars[i].size).advance;
    }
    top -= line.height;
  }
  return layout;
}

}  // namespace

TextLayoutSettings TextLayoutSettings::Of(const Text& text) {
  TextLayoutSettings s;
  s.fontSize = text.fontSize();
  s.alignment = text.alignment();
  s.richText = text.supportRichText();
  s.horizontalOverflow = text.horizontalOverflow();
  s.verticalOverflow = text.verticalOverflow();
  s.lineSpacing = text.lineSpacing();
  s.bestFit = text.resizeTextForBestFit();
  s.minSize = text.resizeTextMinSize();
  s.maxSize = text.resizeTextMaxSize();
  s.color = text.color();
  return s;
}

TextLayout LayoutText(const Font& font, std::string_view text, Vector2 rectSize, const TextLayoutSettings& settings) {
  const std::u32string codepoints = Font::DecodeUtf8(text);
  bool fits = true;
  if (!settings.bestFit) return LayoutAt(font, codepoints, rectSize, settings, std::max(1, settings.fontSize), fits);
  const int low = std::max(1, std::min(settings.minSize, settings.maxSize));
  // The lowest size is left out of the loop because it is used whether it fits or not. Runs with
  // their own size tag keep that size at each try.
  for (int size = std::max(low, settings.maxSize); size > low; --size) {
    TextLayout layout = LayoutAt(font, codepoints, rectSize, settings, size, fits);
    if (fits) return layout;
  }
  return LayoutAt(font, codepoints, rectSize, settings, low, fits);
}

// The text's own measures: laid out without wrapping or truncation.
namespace {
TextLayout Unbounded(const Text& text) {
  TextLayoutSettings s = TextLayoutSettings::Of(text);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // Visible text cannot fit the zero-sized rectangle below, so best fit would fall to its lowest
  // size.
  s.bestFit = false;
  Ref<Font> font = text.font() ? text.font() : Font::Builtin("Arial.ttf");
  return LayoutText(*font, text.text(), {0, 0}, s);
}
}  // namespace

float Text::preferredWidth() const { return Unbounded(*this).extent.x; }
float Text::preferredHeight() const { return Unbounded(*this).extent.y; }

}  // namespace engine
