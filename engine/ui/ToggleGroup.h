#pragma once
// Keeps at most one of its toggles on: a toggle of the group turned on turns
// the others off (they hear it). Without `allowSwitchOff` a tap on the one
// that is on leaves it on, so one always stays chosen once any is.
#include <vector>

#include "engine/objects/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  // The living toggles of the group that are on.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff();

  // Called by Toggle::SetGroup and by a toggle that turned on.
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  void NotifyToggleOn(Toggle& toggle);

 private:
  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine
