#pragma once
// The base of components that act when the toggle on their own object
// changes. When created it binds the toggle's change to OnValueChanged, puts
// an animator on the same object on unscaled time and, unless told otherwise,
// centres its rectangle's pivot without moving it.
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Toggle.h"

namespace QEV {

class ToggleButton : public engine::Component {
 public:
  bool center_pivot = true;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::RectTransform> rectTransform;

  // Sets the toggle, which tells OnValueChanged when the value changes.
  void SetToggle(bool on);
  virtual void OnValueChanged(bool isOn) = 0;

 protected:
  void Awake() override;
};

}  // namespace QEV
