#pragma once
// A label in a font, placed in its rectangle by an anchor.
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Whether lines longer than the rectangle wrap at spaces, and whether lines
// below its bottom are left out.
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Ref<Font> font() const { return font_; }
  void SetFont(Ref<Font> font) { font_ = font; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  // The size shrinks or grows to fill the rectangle: the largest size from
  // resizeTextMaxSize down to resizeTextMinSize at which the text fits.
  bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
  void SetResizeTextForBestFit(bool bestFit) { resizeTextForBestFit_ = bestFit; }
  int resizeTextMinSize() const { return resizeTextMinSize_; }
  void SetResizeTextMinSize(int size) { resizeTextMinSize_ = size; }
  int resizeTextMaxSize() const { return resizeTextMaxSize_; }
  void SetResizeTextMaxSize(int size) { resizeTextMaxSize_ = size; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
  // Line height as a multiple of the font's.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  // Markup: <b>, <i>, <color=#rrggbb[aa]> or <color=name>, <size=N>; the
  // tags themselves are not shown.
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool rich) { supportRichText_ = rich; }

  // The width and height the text takes at its size without wrapping, in
  // its canvas's units.
  float preferredWidth() const;
  float preferredHeight() const;

 private:
  std::string text_;
  Ref<Font> font_;
  int fontSize_ = 14;
  bool resizeTextForBestFit_ = false;
  int resizeTextMinSize_ = 10;
  int resizeTextMaxSize_ = 40;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool supportRichText_ = true;
};

}  // namespace engine
