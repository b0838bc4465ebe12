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

class Text final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Ref<Font> font() const { return font_; }
  void SetFont(Ref<Font> font) { font_ = font; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  // The size shrinks or grows to fill the rectangle.
  bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
  void SetResizeTextForBestFit(bool bestFit) { resizeTextForBestFit_ = bestFit; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool rich) { supportRichText_ = rich; }

 private:
  std::string text_;
  Ref<Font> font_;
  int fontSize_ = 14;
  bool resizeTextForBestFit_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool supportRichText_ = true;
};

}  // namespace engine
