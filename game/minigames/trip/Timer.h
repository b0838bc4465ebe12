#pragma once
// The trip's countdown on the HUD dial: 40 seconds that bonus clocks extend,
// the dial's fill and hand, and the distance bar. Its end is raised once per
// level, by whichever comes first: the time left reaching zero or the dial's
// loop running out.
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"

namespace QEV::Trip {

class Timer : public engine::Component {
 public:
  static constexpr float kLevelTime = 40;
  static constexpr float kBonusTime = 5;
  // The time left and the dial's progress are float sums of frame lengths,
  // which drift by a little from the exact sums: the time counts as run out
  // once less than half a frame is left, and the dial as full once it is
  // within half a frame's progress of 1.
  static constexpr float kHalfFrame = 0.5f;

  // Seconds left, the dial's progress 0..1 and its progress per second.
  static inline float timer = kLevelTime;
  static inline float i = 0;
  static inline float rate = 0;
  static inline bool isEnd = false;
  static inline engine::Event<> OnTimerEnd;

  engine::Ref<engine::Image> fillingPanel;
  engine::Ref<engine::Image> fillinTimer;
  engine::Ref<engine::Transform> arrow;

  // Turns the dial each frame until its progress passes 1; then the end.
  engine::Routine RadialProgress();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static void RaiseEnd();
};

}  // namespace QEV::Trip
