/*
 * Checks the path from bytes to placed glyphs: decoding UTF-8, rasterising and measuring a face,
 * then wrapping, aligning, fitting and colouring text in a box. Expected positions are worked out
 * from the font's own measurements rather than written as fixed numbers, so the layout tests rest
 * on MeasureWidth and GetMetrics being right. The y axis of a layout points up from the bottom of
 * its box.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/objects/SceneObject.h"

namespace engine {
namespace {

const Font& Face() { return *Font::Builtin("Arial.ttf"); }

// Characters that were not placed are missing from the result, which is how the tests see dropped
// spaces, cut lines and hidden tags.
std::u32string Shown(const TextLayout& layout) {
  std::u32string out;
  for (const PlacedGlyph& g : layout.glyphs) out.push_back(g.codepoint);
  return out;
}

// Glyphs of one line share exactly the same pen y, so the size of the set is the number of lines
// that have glyphs.
std::set<float> Baselines(const TextLayout& layout) {
  std::set<float> lines;
  for (const PlacedGlyph& g : layout.glyphs) lines.insert(g.pen.y);
  return lines;
}

TEST(Font, TheBuiltinFaceRasterisesAndMeasures) {
  ASSERT_TRUE(Face().available()) << Font::builtinFaceFile();
  const Font::Glyph& h = Face().GetGlyph(U'H', 20);
  EXPECT_GT(h.width, 5);
  EXPECT_GT(h.height, 10);
  EXPECT_GT(h.top, 10);
  // Coverage holds one entry for each pixel of the glyph's width x height box.
  EXPECT_EQ(h.coverage.size(), static_cast<size_t>(h.width * h.height));
  EXPECT_GT(*std::max_element(h.coverage.begin(), h.coverage.end()), 200);
  // A space has no pixels but still moves the pen on.
  EXPECT_TRUE(Face().GetGlyph(U' ', 20).coverage.empty());
  EXPECT_GT(Face().GetGlyph(U' ', 20).advance, 0);
  EXPECT_FALSE(Face().GetGlyph(U'Ж', 20).coverage.empty());  // Cyrillic texts draw too
  // Other glyphs were made since h was taken, so the same address also shows that a returned
  // reference stays valid as more are added.
  EXPECT_EQ(&Face().GetGlyph(U'H', 20), &h);  // made once

  const float hello = Face().MeasureWidth("Hello", 20);
  EXPECT_GT(hello, 40);
  EXPECT_LT(hello, 70);
  EXPECT_NEAR(Face().MeasureWidth("Hello", 40), 2 * hello, 2);
  EXPECT_GT(Face().MeasureWidth("Hello, Ollop", 20), hello);
  const Font::Metrics m = Face().GetMetrics(20);
  EXPECT_GT(m.ascent, 14);
  EXPECT_GT(m.descent, 2);
  EXPECT_GE(m.lineHeight, m.ascent + m.descent);
}

TEST(Font, DecodesUtf8AndReplacesBrokenSequences) {
  // The four characters take one, two, three and four bytes.
  EXPECT_EQ(Font::DecodeUtf8("aЖ€😀"), U"aЖ€😀");
  const struct {
    std::string bytes;
    std::u32string expected;
  } broken[] = {
      {"\x80", U"\uFFFD"},                 // a lone continuation byte
      {"a\xD0", U"a\uFFFD"},               // cut short at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},       // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xF4\x90\x80\x80x", U"\uFFFD\uFFFD\uFFFD\uFFFDx"},  // past U+10FFFF
  };
  // In these cases each rejected byte gives its own U+FFFD, and decoding goes on right after it:
  // the x behind the four bad bytes survives.
  for (const auto& c : broken) EXPECT_EQ(Font::DecodeUtf8(c.bytes), c.expected) << c.bytes.size();
}

TEST(TextLayout, WrapsAtSpacesAlignsAndTruncates) {
  TextLayoutSettings s;
  s.fontSize = 20;
  // Just wide enough for the first two words, so the break has to come at the second space.
  const float width = Face().MeasureWidth("one two", 20) + 2;
  TextLayout layout = LayoutText(Face(), "one two three", {width, 200}, s);
  EXPECT_EQ(Shown(layout), U"one twothree");  // the breaking space is not placed
  EXPECT_EQ(Baselines(layout).size(), 2u);
  EXPECT_LE(layout.extent.x, width);

  layout = LayoutText(Face(), "a\nb\nc", {100, 200}, s);
  EXPECT_EQ(Baselines(layout).size(), 3u);
  // Only the lines that fit are shown.
  const float line = Face().GetMetrics(20).lineHeight;
  // Two and a half lines of height show two lines; the third is left out whole, not cut through.
  layout = LayoutText(Face(), "a\nb\nc", {100, line * 2.5f}, s);
  EXPECT_EQ(Shown(layout), U"ab");
  // The same settings object is used to the end of the test, so this overflow also holds for the
  // alignment cases.
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(Shown(LayoutText(Face(), "a\nb\nc", {100, line * 2.5f}, s)), U"abc");

  // Alignment places the block: left, centre and right; top and bottom.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  const float w = Face().MeasureWidth("Hi", 20);
  for (auto [anchor, x] : {std::pair{TextAnchor::UpperLeft, 0.0f}, std::pair{TextAnchor::MiddleCenter, (200 - w) / 2},
                           std::pair{TextAnchor::LowerRight, 200 - w}})
  {
    s.alignment = anchor;
    layout = LayoutText(Face(), "Hi", {200, 100}, s);
    EXPECT_NEAR(layout.glyphs.front().pen.x, x, 1) << static_cast<int>(anchor);
  }
  s.alignment = TextAnchor::UpperLeft;
  const float top = LayoutText(Face(), "Hi", {200, 100}, s).glyphs.front().pen.y;
  s.alignment = TextAnchor::LowerLeft;
  const float bottom = LayoutText(Face(), "Hi", {200, 100}, s).glyphs.front().pen.y;
  // The first baseline lies one ascent below the top of the box. Aligned to the bottom, the line's
  // top is at lineHeight, and the baseline again one ascent below that.
  EXPECT_NEAR(top, 100 - Face().GetMetrics(20).ascent, 1);
  EXPECT_NEAR(bottom, Face().GetMetrics(20).lineHeight - Face().GetMetrics(20).ascent, 1);
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
  TextLayoutSettings s;
  s.bestFit = true;
  s.minSize = 8;
  s.maxSize = 60;
  const TextLayout fitted = LayoutText(Face(), "Play again", {120, 60}, s);
  EXPECT_LT(fitted.fontSize, 60);
  EXPECT_GT(fitted.fontSize, 8);
  // Laid out whole, the chosen size fits and one size larger does not.
  const auto fits = [](int size) {
    TextLayoutSettings plain;
    plain.fontSize = size;
    // With overflow no line is dropped, so the extent covers the whole text even when it is taller
    // than the box. The 0.01 in the comparison allows for float rounding.
    plain.verticalOverflow = VerticalWrapMode::Overflow;
    const TextLayout layout = LayoutText(Face(), "Play again", {120, 60}, plain);
    return layout.extent.x <= 120.01f && layout.extent.y <= 60.01f;
  };
  EXPECT_TRUE(fits(fitted.fontSize));
  // Together with the check before it, this proves the size is the largest that fits, not merely
  // one that does.
  EXPECT_FALSE(fits(fitted.fontSize + 1));
  // Nothing fits: the smallest size.
  EXPECT_EQ(LayoutText(Face(), "Play again", {5, 5}, s).fontSize, 8);
}

TEST(TextLayout, RichTextTagsColourAndSizeAndAreNotShown) {
  TextLayoutSettings s;
  s.color = {1, 1, 1, 0.5f};
  TextLayout layout = LayoutText(Face(), "a<color=#ff0000>b</color><b>c</b><size=30>d</size><wave>", {500, 100}, s);
  // Known tags vanish, while the unknown one is laid out as ordinary text.
  EXPECT_EQ(Shown(layout), U"abcd<wave>");
  EXPECT_EQ(layout.glyphs[0].color, (Color{1, 1, 1, 0.5f}));
  // The tag sets red but gives no alpha, so the 0.5 of the settings still applies.
  EXPECT_EQ(layout.glyphs[1].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(layout.glyphs[2].color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(layout.glyphs[3].size, 30);
  // Glyph 4 is the < of the unknown tag. Its size is back to 14, the default here, because the
  // size tag was closed before it.
  EXPECT_EQ(layout.glyphs[4].size, 14);
  s.richText = false;
  EXPECT_EQ(Shown(LayoutText(Face(), "<b>x</b>", {500, 100}, s)), U"<b>x</b>");
}

TEST(Text, PreferredSizeMeasuresTheTextUnwrapped) {
  auto* text = SceneObject::CreateUI("Label")->AddComponent<Text>();
  text->SetFontSize(20);
  EXPECT_EQ(text->preferredWidth(), 0);
  text->SetText("Hello <b>there</b>");
  // The tags add nothing to the width: only the visible characters are measured.
  EXPECT_NEAR(text->preferredWidth(), Face().MeasureWidth("Hello there", 20), 2);
  text->SetText("one\ntwo");
  EXPECT_NEAR(text->preferredHeight(), 2 * Face().GetMetrics(20).lineHeight, 0.01f);
}

}  // namespace
}  // namespace engine
