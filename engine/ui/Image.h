#pragma once
// A tinted rectangle, optionally filled only in part.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };

  // The picture shown; none draws the plain tint.
  Ref<Sprite> sprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite) { sprite_ = sprite; }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  // The shown share of a filled image, 0 to 1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  Ref<Sprite> sprite_;
  Type type_ = Type::Simple;
  float fillAmount_ = 1;
};

}  // namespace engine
