/*
 * Flips an on/off value and keeps its group in step. On turning on, the value is stored first, the
 * group then turns the others off, and the toggle's own listeners hear last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  // The chosen toggle of a group that must keep one stays on.
  if (!on && group_ && !group_->allowSwitchOff()) return;
  isOn_ = on;
  if (on && group_) group_->NotifyToggleOn(*this);
  onValueChanged.Invoke(on);
}

void Toggle::Press() {
  if (AcceptsPress()) SetIsOn(!isOn_);
}

// Goes past the allowSwitchOff check in SetIsOn, which would keep this toggle on beside the new
// one.
void Toggle::TurnOffForGroup() {
  if (!isOn_) return;
  isOn_ = false;
  onValueChanged.Invoke(false);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (group_) group_->UnregisterToggle(*this);
  group_ = Ref<ToggleGroup>(group);
  if (!group) return;
  group->RegisterToggle(*this);
  if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::OnDestroy() {
  if (group_) group_->UnregisterToggle(*this);
  Selectable::OnDestroy();
}

}  // namespace engine
