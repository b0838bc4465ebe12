#pragma once
// How an immediate-mode control looks: its text (size, colour, weight,
// alignment, wrapping) and its background. A skin holds one style per kind
// of control; a style is a plain value, copied and changed by its user.
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

struct GuiStyle {
  // Pixels to the em; 0 takes the skin's default size.
  int fontSize = 0;
  bool bold = false;
  Color textColor = Color::white();
  // The background; a fully transparent one is not drawn.
  Color backgroundColor = Color::clear();
  // The background of a toggle that is on (other controls ignore it).
  Color onBackgroundColor = Color::clear();
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Long lines wrap at spaces inside the rectangle; else they run on.
  bool wordWrap = false;
  // Markup (<b>, <color=...>, <size=...>) is read, else shown as written.
  bool richText = false;
  // Space kept free inside the rectangle's edges for the text, in pixels.
  float padding = 0;
};

struct GuiSkin {
  static constexpr int kDefaultFontSize = 14;

  GuiStyle label{.fontSize = 0, .textColor = Color::white(), .wordWrap = true};
  GuiStyle box{.backgroundColor = {0, 0, 0, 0.5f}, .alignment = TextAnchor::UpperCenter, .padding = 4};
  GuiStyle button{.backgroundColor = {0.25f, 0.25f, 0.25f, 0.9f}, .onBackgroundColor = {0.25f, 0.25f, 0.25f, 0.9f},
                  .alignment = TextAnchor::MiddleCenter, .padding = 2};
  GuiStyle toggle{.backgroundColor = {0.25f, 0.25f, 0.25f, 0.9f}, .onBackgroundColor = {0.2f, 0.5f, 0.8f, 0.9f},
                  .alignment = TextAnchor::MiddleCenter, .padding = 2};
  GuiStyle horizontalSlider{.backgroundColor = {0.15f, 0.15f, 0.15f, 0.9f}};
  GuiStyle horizontalSliderThumb{.backgroundColor = {0.8f, 0.8f, 0.8f, 1}};
  GuiStyle scrollView{.backgroundColor = Color::clear()};
  GuiStyle verticalScrollbar{.backgroundColor = {0.15f, 0.15f, 0.15f, 0.6f}};
  GuiStyle verticalScrollbarThumb{.backgroundColor = {0.8f, 0.8f, 0.8f, 0.9f}};
};

}  // namespace engine
