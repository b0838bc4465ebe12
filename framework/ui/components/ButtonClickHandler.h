#pragma once
// The base of components that act when the button on their own object is
// clicked. When created it binds the button's click to OnButtonClick, puts an
// animator on the same object on unscaled time (so the button still animates
// while the game is paused) and, unless told otherwise, centres its
// rectangle's pivot without moving it.
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"

namespace QEV {

class ButtonClickHandler : public engine::Component {
 public:
  bool center_pivot = true;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::RectTransform> rectTransform;

  virtual void OnButtonClick() = 0;

 protected:
  void Awake() override;
};

}  // namespace QEV
