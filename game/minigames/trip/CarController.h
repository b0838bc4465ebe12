#pragma once
// The family's car: it drives itself to the right at `speed`, changes lane
// when the child taps the up and down buttons, and reacts to what it runs
// into on the road (by the other object's tag): obstacles, speed arrows,
// puddles, pits that flatten the tyre, and bonus clocks. Its distance to
// `distance` is the level's progress.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"

namespace QEV::Trip {

class CarController : public engine::Component, public engine::IContactHandler2D {
 public:
  static constexpr const char* kTag = "Car";
  static constexpr float kLaneStep = 0.8f;
  static constexpr float kTopLane = 1.6f;
  static constexpr float kStartLane = 0.8f;
  static constexpr float kBottomLane = -0.8f;
  static constexpr float kLaneChange = 0.2f;
  // The speed the car returns to after every slow-down or boost.
  static constexpr float kDriveSpeed = 4;
  // The flat car leaves the road up to this height, at this many units a second.
  static constexpr float kRoadsideY = 2.5f;
  static constexpr float kRoadsideSpeed = 1.5f;

  static constexpr const char* kTicking = "clock2";
  static constexpr const char* kEngine = "CarEngine";
  static constexpr const char* kCityNoise = "CityNoise";
  static constexpr const char* kInstruction = "uv-ol-105";

  engine::Ref<engine::Transform> pointCenter;
  float speed = 1;
  // The target lane's y and the pending lane change.
  static inline float posY = kStartLane;
  static inline bool isUpMove = false;
  static inline bool isDownMove = false;
  // Progress 0..1 shown on the HUD.
  static inline float curDistance = 0;
  // 1 while the tyre holds; a pit takes 1.
  static inline float wheelHealth = 1;
  // The tyre is flat.
  static inline bool isCrash = false;
  engine::Ref<engine::ParticleSystem> explosion;
  engine::Ref<engine::ParticleSystem> paddle;
  engine::Ref<engine::Animator> animCar;
  // The x the car must pass.
  float distance = 200;
  bool isLosing = false;
  bool canDrive = true;
  engine::Ref<engine::SceneObject> downButton;
  engine::Ref<engine::SceneObject> upButton;
  engine::Ref<engine::SceneObject> finger;
  // The tutorial finger, shown over the down button and then the up button.
  engine::Ref<engine::SceneObject> fingerTwo;
  // The "+5" label, anchored at the canvas's lower left corner.
  engine::Ref<engine::RectTransform> bonusTime;
  // A full-screen image whose colour flashes on every event.
  engine::Ref<engine::Image> panelBurn;
  bool tutor = false;

  // The button handlers: they act in the frame the pointer is released.
  void UpCar();
  void DownCar();
  void FingerActive(bool triger);
  void FingerPos(engine::Vector3 pos);
  // Stops the car and its loops for good.
  void EndGame();

  engine::Routine Burn();
  engine::Routine Speed();
  engine::Routine Holdback();
  engine::Routine BonusTime();
  // Opens the lane buttons of the HUD again after a repair.
  static engine::Routine ButtonActive();

  // The lane rule of both button sets: one lane up or down within the four.
  static void MoveUp();
  static void MoveDown();

  void OnCollisionEnter2D(engine::Collision2D& collision) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Accepts() const;
  void Hit(engine::SceneObject& other);
  void Flash(engine::Color colour);
  void ShowButtons(bool shown);
  void TyreFlat();
  void TyreRepaired();
  // A slow-down or boost ends: the car drives at `to`, or, while the tyre is
  // flat, resumes at it once pumped.
  void TimerEnds(float to);
  static void StopLoops();

  float resumeSpeed_ = kDriveSpeed;
};

}  // namespace QEV::Trip
