#pragma once
// The click feedback of a button: the project's click sound, heard also
// while the game is paused, and a 20 ms vibration.
#include "engine/objects/Component.h"
#include "engine/ui/PointerEvents.h"

namespace QEV::Audio {

class ButtonClickSound : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr int kVibrationMs = 20;

  void Play();
  void OnPointerClick(engine::PointerEventData& /*eventData*/) override { Play(); }
};

}  // namespace QEV::Audio
