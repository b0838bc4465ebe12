#pragma once
// A tinted rectangle, optionally showing a sprite and optionally filled only
// in part.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };
  // How a filled image grows: from one side, or round its centre.
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where the fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0,
  // Top 1. Radial360: Bottom 0, Right 1, Top 2, Left 3.
  static constexpr int kOriginLeft = 0, kOriginRight = 1;
  static constexpr int kOriginBottom = 0, kOriginTop = 1;
  static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

  // The sprite stretched over the rectangle; without one the rectangle is
  // the flat colour.
  Ref<Sprite> sprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite) { sprite_ = sprite; }
  // Shows the sprite at its own aspect, centred in the rectangle.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  // The shown share of a filled image, 0 to 1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  // Radial fills turn clockwise (on) or counter-clockwise.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  // Whether the point (in the rectangle's space, from its lower left corner,
  // given its size) lies in the shown part of the fill.
  bool FillContains(Vector2 point, Vector2 size) const;
  // The direction from the centre in which a radial fill starts.
  Vector2 radialStart() const;

 private:
  Ref<Sprite> sprite_;
  bool preserveAspect_ = false;
  Type type_ = Type::Simple;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace engine
