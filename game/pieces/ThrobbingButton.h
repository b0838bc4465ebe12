#pragma once
// While enabled, punches its object's scale every few seconds so that a
// child notices the button.
#include "engine/core/Math.h"
#include "engine/objects/Component.h"

namespace QEV {

class ThrobbingButton : public engine::Component {
 public:
  static constexpr float kPause = 3;
  static constexpr float kPunchDuration = 1.5f;
  static constexpr engine::Vector3 kPunch{0.05f, 0.05f, 0.05f};
  static constexpr int kVibrato = 5;
  static constexpr float kElasticity = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Throb();
  engine::RoutineHandle routine_;
};

}  // namespace QEV
