#pragma once
// An on/off control; listeners hear only real changes.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  // Sets the value without telling the listeners.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  // A tap: flips the value when active, enabled and interactable.
  void Press();
  // A click from the event system is a tap.
  void OnPointerClick(PointerEventData& /*eventData*/) override { Press(); }

 private:
  bool isOn_ = false;
};

}  // namespace engine
