/*
 * Keeps a list of toggles and turns the others off when one reports being on. It does so through
 * TurnOffForGroup, which skips the allowSwitchOff check.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& toggle : toggles_)
    if (toggle && toggle->isOn()) on.push_back(toggle.get());
  return on;
}

// Can leave the group with none on, even when allowSwitchOff is false.
void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* toggle : ActiveToggles()) toggle->TurnOffForGroup();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // A second registration changes nothing, so a toggle stands in the list once.
  for (const Ref<Toggle>& known : toggles_)
    if (known.get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                [&](const Ref<Toggle>& known) { return !known || known.get() == &toggle; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // A copy: a listener may change the group.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& other : toggles)
    if (other && other.get() != &toggle) other->TurnOffForGroup();
}

}  // namespace engine
