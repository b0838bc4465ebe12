/*
 * Formats a stored size as text and applies it to the screen, swapping width and height when the
 * layout is vertical. The scale counts only in the text; the screen gets the unscaled size.
 */
#include "foundation/app/ScreenResolution.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace QEV {
namespace {

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
  char buffer[32];
  // to_chars writes no terminating null, so the string is built from the range up to `end`.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

std::string ScreenResolution::ToString(bool isHorizontal) const {
  // 1920 by 1080 at scale 2 gives "(3840x2160)" when horizontal and "(2160x3840)" when vertical.
  const int w = width * scale;
  const int h = height * scale;
  return "(" + std::to_string(isHorizontal ? w : h) + "x" + std::to_string(isHorizontal ? h : w) + ")";
}

bool ScreenResolution::SetScreen(float screenAspect, bool isHorizontal, bool lock_aspects) const {
  const int first = isHorizontal ? width : height;
  const int second = isHorizontal ? height : width;
  // A side below one pixel has no aspect (NaN would pass the lock test).
  if (first < 1 || second < 1) {
    engine::Log::Warning("The required screen (" + std::to_string(first) + "x" + std::to_string(second) +
                         ") has a side below 1 pixel");
    return false;
  }
  if (lock_aspects) {
    // The aspect is taken after the swap, so `screenAspect` must be first over second too: 1920 by
    // 1080 gives 1.78 horizontally, refused against 1.6, and 0.56 vertically.
    const float aspect = static_cast<float>(first) / static_cast<float>(second);
    if (std::fabs(aspect - screenAspect) > 0.1f) {
      engine::Log::Warning("The current aspect ratio[" + FloatText(screenAspect) +
                           "] is too different from the required (" + std::to_string(first) + "x" +
                           std::to_string(second) + ")[" + FloatText(aspect) + "]");
      return false;
    }
  }
  engine::Screen::SetResolution(first, second, false);
  return true;
}

}  // namespace QEV
