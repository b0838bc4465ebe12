#pragma once
// A banner size in density-independent pixels, with the named sizes that the
// ad networks know.
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Math.h"

namespace QEV {

struct AdSize {
  int w = 0;
  int h = 0;

  constexpr AdSize() = default;
  constexpr AdSize(int w_, int h_) : w(w_), h(h_) {}

  static const AdSize Smart_banner;
  static const AdSize Standard_banner_320x50;
  static const AdSize Adaptive_banner;

  // (w, h) as a float vector.
  engine::Vector2 ToVector2() const;
  // The size in this device's pixels.
  engine::Vector2 ConvertToPixels() const;
  // The zero vector for a 0 x 0 size (the device is not asked), else the size in pixels.
  static engine::Vector2 ConvertToPixels(const AdSize& size);

  // "(Smart size)", "(Adaptive size)", else "(" w " : " h ")".
  std::string ToString() const;

  constexpr bool operator==(const AdSize&) const = default;
};

inline constexpr AdSize AdSize::Smart_banner{1, 1};
inline constexpr AdSize AdSize::Standard_banner_320x50{320, 50};
inline constexpr AdSize AdSize::Adaptive_banner{-1, -1};

inline std::ostream& operator<<(std::ostream& out, const AdSize& size) { return out << size.ToString(); }

}  // namespace QEV

template <>
struct std::hash<QEV::AdSize> {
  size_t operator()(const QEV::AdSize& size) const noexcept {
    const size_t a = std::hash<int>{}(size.w);
    const size_t b = std::hash<int>{}(size.h);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
  }
};
