/*
 * Turns a size into a vector, into pixels side by side through NativeUtils, or into text.
 */
#include "foundation/ads/AdSize.h"

#include "foundation/android/NativeUtils.h"

namespace QEV {

engine::Vector2 AdSize::ToVector2() const { return {static_cast<float>(w), static_cast<float>(h)}; }

engine::Vector2 AdSize::ConvertToPixels() const {
  return {NativeUtils::ConvertDpToPixel(static_cast<float>(w)), NativeUtils::ConvertDpToPixel(static_cast<float>(h))};
}

engine::Vector2 AdSize::ConvertToPixels(const AdSize& size) {
  // Both sides must be 0: 0 x 50 is still converted.
  if (size.w == 0 && size.h == 0) return {};
  return size.ConvertToPixels();
}

std::string AdSize::ToString() const {
  // Compared by value, so any size of 1 x 1 prints as "(Smart size)".
  if (*this == Smart_banner) return "(Smart size)";
  if (*this == Adaptive_banner) return "(Adaptive size)";
  return "(" + std::to_string(w) + " : " + std::to_string(h) + ")";
}

}  // namespace QEV
