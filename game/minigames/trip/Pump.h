#pragma once
// The tyre pump of the flat-tyre phase: it grows in while the tyre is flat,
// the camera zooms in on the car, and after two seconds the pump stands
// next to the car with a finger over it. Each tap on it is one stroke of
// 0.6 s; four strokes repair the tyre.
#include "engine/animation/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"

namespace QEV::Trip {

class Pump : public engine::Component {
 public:
  static constexpr const char* kTag = "Pump";
  static constexpr int kStrokes = 4;
  static constexpr float kStrokeDown = 0.4f;
  static constexpr float kStrokeUp = 0.2f;
  static constexpr float kShowDelay = 2;
  static constexpr float kFingerTime = 2;
  // Where the pump stands, from the car's x, and at which height.
  static constexpr float kBesideCar = 1.7f;
  static constexpr float kHeight = 0.36f;
  static constexpr float kZoomedSize = 2;
  static constexpr float kDrivingSize = 4;

  engine::Ref<engine::Animator> anim;
  engine::RaycastHit2D hit;
  engine::Ref<engine::SceneObject> car;
  // Strokes in this repair.
  static inline int countTaps = 0;
  float sizeIncrement = 0;
  float sizeDecrement = 0;
  float duration = 1;
  engine::Ref<engine::SceneObject> finger;
  bool isTap = true;
  // The pump phase holds the lane buttons.
  static inline bool isActive = false;
  bool isPumpHide = false;
  bool isFinger = true;

  engine::Routine Show();
  engine::Routine BackToPump();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ScaleTo(float scale);

  engine::tween::Tween scaling_;
  bool shown_ = false;   // the pump came in for this flat tyre
  bool hidden_ = false;  // the pump went away after the repair
};

}  // namespace QEV::Trip
