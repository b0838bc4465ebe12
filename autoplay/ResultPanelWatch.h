#pragma once
// The star panel at the end of a level, as a child meets it: once its
// "NextButton" can be tapped and the panel has stood still (no star lit, no
// move) for a moment, the stars it shows are reported once and the child
// taps on. The panel is the button's nearest ancestor whose name starts with
// "ResultPanel" (else the button's parent); its stars are the images below
// it named "Star" or "Star" and a number ("Star2", "Star (2)", "Star_2"),
// lit once coloured opaque white.
#include "autoplay/Strategy.h"
#include "engine/core/Math.h"
#include "engine/objects/SceneObject.h"

namespace autoplay {

class ResultPanelWatch {
 public:
  // Seconds the panel must stand still before its stars count.
  static constexpr double kStillSeconds = 1.0;

  // Once a frame; gives whether a panel is being dealt with (the caller then
  // leaves the hand to it).
  bool Play(Turn& turn);

 private:
  engine::Ref<engine::SceneObject> panel_;
  int stars_ = -1;
  engine::Rect rect_;
  double stillSince_ = 0;
  bool reported_ = false;
};

// The panel a "NextButton" belongs to, and its lit stars.
engine::SceneObject* ResultPanelOf(engine::SceneObject& nextButton);
int LitStars(const engine::SceneObject& panel);

}  // namespace autoplay
