#pragma once
// The sound, music and vibration switch of the settings panel. The toggle is
// on while the switched thing is off; it reads the saved state each time it
// is enabled and saves every change the user makes. The music switch is not
// offered (it hides itself), nor the vibration one where the platform has no
// vibration.
#include "framework/ui/components/ToggleButton.h"

namespace QEV::Audio {

class AudioToggle : public ToggleButton {
 public:
  enum class Toggles { Music = 0, Sounds = 1, Vibro = 2 };

  Toggles ToggleType = Toggles::Sounds;
  // False while the toggle is set from the saved state.
  bool active = false;

  void OnValueChanged(bool isOn) override;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace QEV::Audio
