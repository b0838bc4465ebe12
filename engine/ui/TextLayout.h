#pragma once
// Places the glyphs of a text in a rectangle: markup, line breaks, wrapping
// at spaces, alignment, truncation of lines below the rectangle and the best
// fitting size. The renderer draws the result; the preferred size measures
// with it.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {

struct TextLayoutSettings {
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  Color color = Color::white();

  // The settings of a text component.
  static TextLayoutSettings Of(const Text& text);
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  int size = 0;
  // The pen on the baseline, from the rectangle's lower left corner, y up.
  Vector2 pen;
  Color color;
};

struct TextLayout {
  int fontSize = 0;  // the size used (the best fit's choice)
  std::vector<PlacedGlyph> glyphs;
  // The extent of the laid out lines (widest line, all line heights).
  Vector2 extent;
};

TextLayout LayoutText(const Font& font, std::string_view text, Vector2 rectSize, const TextLayoutSettings& settings);

}  // namespace engine
