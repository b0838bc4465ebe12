#pragma once
// An on/off control; listeners hear only real changes. In a group, turning
// one on turns the others off.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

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

  ToggleGroup* group() const;
  // Joins the group (leaving the one before); null leaves. A toggle that
  // is on turns the group's other toggles off.
  void SetGroup(ToggleGroup* group);

 protected:
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  // Turned off because another of the group turned on.
  void TurnOffForGroup();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
