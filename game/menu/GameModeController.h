#pragma once
// The main menu's music and mode choice: the mode travels to the levels as
// an integer under "Age" (0 easy, 5 hard).
#include "engine/objects/Component.h"

namespace QEV {

class GameModeController : public engine::Component {
 public:
  static constexpr int kEasyAge = 0;
  static constexpr int kHardAge = 5;

  void SetEasyMode();
  void SetHardMode();

 protected:
  // Plays "Loop_1" or "Loop_2" looped at 0.3 and puts the time scale back to 1.
  void Start() override;
};

}  // namespace QEV
