/*
 * Decides which part of a partly filled image is shown, by testing one point at a time against the
 * fill's method, origin and amount.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <numbers>

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

Vector2 Image::radialStart() const {
  // Indexed by origin: bottom, right, top, left. The unsigned remainder keeps any int in range, so
  // 5 means right and -1 means left.
  static constexpr Vector2 kStarts[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  return kStarts[static_cast<unsigned>(fillOrigin_) % 4];
}

bool Image::FillContains(Vector2 point, Vector2 size) const {
  if (type_ != Type::Filled) return true;
  if (fillAmount_ >= 1) return true;
  if (fillAmount_ <= 0) return false;
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      const float share = size.x > 0 ? point.x / size.x : 0;
      return fillOrigin_ == kOriginRight ? share >= 1 - fillAmount_ : share <= fillAmount_;
    }
    case FillMethod::Vertical: {
      const float share = size.y > 0 ? point.y / size.y : 0;
      return fillOrigin_ == kOriginTop ? share >= 1 - fillAmount_ : share <= fillAmount_;
    }
    case FillMethod::Radial360: {
      // The start direction from the centre, then the angle swept from it.
      const Vector2 d = radialStart();
      const Vector2 v{point.x - size.x / 2, point.y - size.y / 2};
      // Cross and dot product give the signed turn from d to v. From the top, a point straight
      // right gives -90 degrees; clockwise flips that to 90, a quarter of the circle, so it shows
      // from an amount of about 0.25.
      float angle = std::atan2(d.x * v.y - d.y * v.x, d.x * v.x + d.y * v.y);  // counter-clockwise
      if (fillClockwise_) angle = -angle;
      if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
      return angle <= fillAmount_ * 2 * std::numbers::pi_v<float>;
    }
  }
  return true;
}

}  // namespace engine
