#pragma once
// A screen size with a capture scale, as the developer screenshot tool takes
// its series of resolutions.
#include <string>

namespace QEV {

struct ScreenResolution {
  int width = 0;
  int height = 0;
  int scale = 0;

  ScreenResolution() = default;
  ScreenResolution(int width_, int height_, int scale_) : width(width_), height(height_), scale(scale_) {}

  // "(<w>x<h>)" of the scaled size, width first when horizontal.
  std::string ToString(bool isHorizontal) const;
  // Sets the screen, windowed, to this size (turned for vertical). With
  // `lock_aspects`, a size whose aspect is more than 0.1 away from
  // `screenAspect` is refused with a warning and the screen is left alone;
  // so is, always, a size with a side below 1 pixel.
  bool SetScreen(float screenAspect, bool isHorizontal, bool lock_aspects) const;

  static void SetScreenResolution(int /*index*/) {}
  static int GetResolutionIndex() { return 0; }
};

}  // namespace QEV
