/*
 * Drives the car along x every frame and turns contacts, taps and pump strokes into changes of
 * speed, lane and animation. Hit applies an effect at once and starts a routine that undoes it
 * later. A pit works in stages: Holdback lowers wheelHealth, Update sees that and calls TyreFlat,
 * Pump counts strokes while isCrash is set, and Update calls TyreRepaired at the last one. Much of
 * this state is static because the HUD, the pump, the road and the timer share it.
 */
#include "game/minigames/trip/CarController.h"

#include <cmath>
#include <utility>

#include "audio/AudioController.h"
#include "audio/AudioHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/trip/ButtonController.h"
#include "game/minigames/trip/Pump.h"
#include "game/minigames/trip/RoadCreator.h"
#include "game/minigames/trip/Timer.h"
#include "game/pieces/CameraFollow.h"

namespace QEV::Trip {

namespace tw = engine::tween;
using Audio::AudioController;
using Audio::StreamGroup;

namespace {

constexpr float kCameraSize = 4;
constexpr engine::Vector2 kDrivingOffset{0, -1};
constexpr float kCameraBack = 1;
constexpr float kKnockBack = 1;
constexpr float kKnockTime = 0.2f;
constexpr float kLabelTime = 0.5f;

CameraFollow* Follower() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->GetComponent<CameraFollow>() : nullptr;
}

void SetBool(const engine::Ref<engine::Animator>& animator, const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

// The object stays visible but cannot be hit twice. ItemsCreator::Create enables the collider
// again when the item is reused.
void DisableCollider(engine::SceneObject& object) {
  if (auto* collider = object.GetComponent<engine::PolygonCollider2D>()) collider->SetEnabled(false);
}

}  // namespace

void CarController::Awake() {
  // The statics live for the process: every level starts them afresh.
  curDistance = 0;
  isCrash = false;
  posY = kStartLane;
  isUpMove = isDownMove = false;
  wheelHealth = 1;
}

void CarController::Start() {
  tutor = true;
  AudioController::PlaySound(kTicking, StreamGroup::FX, 0.5f, true);
  AudioController::PlaySound(kEngine, StreamGroup::FX, 0.7f, true);
  AudioController::PlaySound(kCityNoise, StreamGroup::FX, 1.0f, true);
  Audio::AudioControllerBase::Play(std::vector<std::string>{kInstruction})
      .OnComplete(engine::Action::Owned(this, [this] { FingerActive(true); }))
      .Start();
}

void CarController::OnDestroy() {
  // Looped: left alone they would play on in the next scene.
  if (!RoadCreator::isWin) StopLoops();
}

void CarController::Update() {
  engine::Transform& car = transform();
  engine::Vector3 at = car.position();
  // Only x is changed; y is written back as read, so a lane tween in progress keeps its height.
  at.x += speed * engine::Time::deltaTime();
  car.SetPosition(at);

  if (at.x <= distance) {
    // At x 50 with a goal of 200 this gives 1 - 150 / 200 = 0.25. The goal is the divisor, so it
    // must not be zero.
    curDistance = 1 - std::fabs(distance - at.x) / distance;
    // MoveUp and MoveDown only set posY and a flag. Clearing both flags here starts one tween for
    // each request, and several taps within a frame share a single tween to the final lane.
    if (isUpMove || isDownMove) {
      tw::MoveY(car, posY, kLaneChange).SetEase(tw::Ease::OutBack);
      isUpMove = isDownMove = false;
    }
    // wheelHealth stays at or below zero until the repair, so isCrash is what keeps TyreFlat from
    // running again each frame.
    if (wheelHealth <= 0 && !isCrash) TyreFlat();
    if (Pump::countTaps == 2) {
      SetBool(animCar, "isCrash2", true);
      SetBool(animCar, "isDebug", false);
    }
    if (Pump::countTaps == Pump::kStrokes) TyreRepaired();
  }
  if (at.x > distance) RoadCreator::isWin = true;
  // Repeated in every frame after the end, because a Burn or Speed routine still waiting can set
  // the speed again.
  if (RoadCreator::isWin) speed = 0;
}

void CarController::TyreFlat() {
  // RoadCreator hides the items while this is set, and Pump accepts taps only while it is set.
  RoadCreator::isPump = true;
  ButtonController::isButtonActive = false;
  speed = 0;
  SetBool(animCar, "isCrash", true);
  SetBool(animCar, "isDebug", false);
  isCrash = true;
  const engine::Vector3 at = transform().position();
  // The tween is timed by speed: from the start lane at 0.8 up to 2.5 is 1.7 units, about 1.1 s at
  // 1.5 units a second.
  tw::Move(transform(), {at.x, kRoadsideY, at.z}, kRoadsideSpeed).SetSpeedBased().SetEase(tw::Ease::Linear);
  ShowButtons(false);
}

void CarController::TyreRepaired() {
  RoadCreator::isPump = false;
  // Takes the speed left by a timer that ran out during the flat phase and puts the default back
  // for the next one.
  speed = std::exchange(resumeSpeed_, kDriveSpeed);
  ShowButtons(true);
  SetBool(animCar, "isDebug", true);
  SetBool(animCar, "isCrash", false);
  SetBool(animCar, "isCrash2", false);
  isCrash = false;
  engine::Log::Debug("Камера вернулась в нужное русло");
  if (engine::Camera* camera = engine::Camera::main()) {
    const engine::Ref<engine::Camera> lens = camera;
    // The follow distance grows with the view: a size going from 2 to 4 takes camXSmooth from 1 to
    // 3. The lens reference is tested because the camera may be gone before the tween ends.
    tw::OrthoSize(*camera, kCameraSize, 1).OnUpdate([lens] {
      if (lens) CameraFollow::camXSmooth = lens->orthographicSize() - kCameraBack;
    });
  }
  wheelHealth = 1;
  StartRoutine(ButtonActive());
  if (CameraFollow* follower = Follower()) follower->offset = kDrivingOffset;
  const engine::Vector3 at = transform().position();
  // Taps on the car's own buttons stay refused until this move completes, since the pit cleared
  // canDrive.
  tw::Move(transform(), {at.x - CameraFollow::camXSmooth, kStartLane, at.z}, kRoadsideSpeed)
      .SetSpeedBased()
      .SetEase(tw::Ease::Linear)
      .OnComplete([car = engine::Ref<CarController>(this)] {
        if (car) car->canDrive = true;
      });
  // The car returns to the start lane whichever lane it left, so the target has to match or the
  // next tap would count from the old lane.
  posY = kStartLane;
  // Without this reset the stroke test in Update would repair the car again on the next frame.
  Pump::countTaps = 0;
}

void CarController::ShowButtons(bool shown) {
  if (downButton) downButton->SetActive(shown);
  if (upButton) upButton->SetActive(shown);
}

bool CarController::Accepts() const {
  return engine::Pointer::releasedThisFrame() && !ButtonController::isPause && canDrive && !Pump::isActive;
}

// The lanes are 1.6, 0.8, 0 and -0.8. A negative target is already the lowest, and a target above
// 0.8 is already the highest, so a step past either edge is ignored.
void CarController::MoveDown() {
  if (posY < 0) return;
  isDownMove = true;
  posY -= kLaneStep;
}

void CarController::MoveUp() {
  if (posY > kStartLane) return;
  isUpMove = true;
  posY += kLaneStep;
}

void CarController::DownCar() {
  if (!Accepts()) return;
  engine::Log::Debug("Машина опустилась вниз");
  AudioController::PlaySound("upDownCar");
  MoveDown();
  // The first accepted tap down moves the finger over to the up button; a tap up then hides it.
  if (tutor) {
    tutor = false;
    if (upButton) FingerPos(upButton->transform().position());
    FingerActive(true);
  }
}

void CarController::UpCar() {
  if (!Accepts()) return;
  engine::Log::Debug("Машина поднялась вверх");
  AudioController::PlaySound("upDownCar");
  MoveUp();
  FingerActive(false);
}

void CarController::FingerActive(bool triger) {
  if (fingerTwo) fingerTwo->SetActive(triger);
}

void CarController::FingerPos(engine::Vector3 pos) {
  if (fingerTwo) fingerTwo->transform().SetPosition({pos.x + 0.5f, pos.y, pos.z});
}

void CarController::EndGame() {
  speed = 0;
  if (animCar) animCar->SetEnabled(false);
  StopLoops();
  RoadCreator::isWin = true;
}

void CarController::StopLoops() {
  for (const char* loop : {kTicking, kEngine, kCityNoise}) Audio::AudioControllerBase::StopSound(loop);
}

void CarController::Flash(engine::Color colour) {
  if (panelBurn) panelBurn->SetColor(colour);
}

void CarController::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (collision.collider) Hit(collision.gameObject());
}

// Obstacles and bonuses are switched off when hit, while arrows, puddles and pits stay in view and
// lose only their collider. A tag not listed here has no effect.
void CarController::Hit(engine::SceneObject& other) {
  if (other.CompareTag("Obstacle")) {
    AudioController::PlaySound("Explosion");
    Flash({1, 0, 0, 0.5f});
    tw::MoveX(transform(), transform().position().x - kKnockBack, kKnockTime);
    if (explosion) {
      explosion->transform().SetPosition(other.transform().position());
      explosion->Play();
    }
    SetBool(animCar, "isAccident", true);
    other.SetActive(false);
    speed = 2;
    StartRoutine(Burn());
  } else if (other.CompareTag("Arrow")) {
    AudioController::PlaySound("Acceleration");
    Flash({1, 1, 0, 0.5f});
    DisableCollider(other);
    speed = 6;
    StartRoutine(Speed());
  } else if (other.CompareTag("Paddle")) {
    AudioController::PlaySound("Puddle");
    AudioController::PlaySound("Brakes");
    if (paddle) {
      paddle->transform().SetPosition(other.transform().position());
      paddle->Play();
    }
    Flash({0, 1, 1, 0.5f});
    DisableCollider(other);
    speed = 3;
    StartRoutine(Speed());
  } else if (other.CompareTag("Holdback")) {
    canDrive = false;
    AudioController::PlaySound("Pit");
    AudioController::PlaySound("LeakyWheel");
    DisableCollider(other);
    SetBool(animCar, "isHoldback", true);
    if (CameraFollow* follower = Follower()) follower->offset = {0, 0};
    StartRoutine(Holdback());
  } else if (other.CompareTag("Bonus")) {
    AudioController::PlaySound("BonusTime");
    Flash({0, 1, 0, 0.5f});
    Timer::timer += Timer::kBonusTime;
    // The dial starts a new full turn over all the time now left: with 25 s after the bonus, rate
    // is 0.04 a second and i reaches 1 in 25 s. Timer::RadialProgress reads both values afresh
    // each frame.
    Timer::i = 0;
    Timer::rate = 1 / Timer::timer;
    if (bonusTime) {
      if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(other.transform().position());
        // Screen coordinates can serve as the anchored position because the label is anchored at
        // the lower left corner.
        bonusTime->SetAnchoredPosition({screen.x, screen.y});
      }
      tw::Scale(*bonusTime, 1, kLabelTime);
    }
    other.SetActive(false);
    StartRoutine(BonusTime());
  }
}

engine::Routine CarController::Burn() {
  co_await engine::WaitForSeconds{0.9f};
  SetBool(animCar, "isAccident", false);
  Flash({1, 0, 0, 0});
  TimerEnds(kDriveSpeed);
}

// Shared by arrows and puddles: the flash ends after 0.5 s and the changed speed after 2 s in
// total.
engine::Routine CarController::Speed() {
  co_await engine::WaitForSeconds{0.5f};
  // Zero alpha hides the panel whatever its colour, so this also clears the puddle's flash.
  Flash({1, 1, 0, 0});
  co_await engine::WaitForSeconds{1.5f};
  TimerEnds(kDriveSpeed);
}

void CarController::TimerEnds(float to) {
  // The flat tyre holds the car until the pump has done its work.
  if (isCrash)
    resumeSpeed_ = to;
  else
    speed = to;
}

engine::Routine CarController::Holdback() {
  co_await engine::WaitForSeconds{0.5f};
  SetBool(animCar, "isHoldback", false);
  // This only marks the tyre as flat; the next Update within the goal distance starts the flat
  // phase.
  wheelHealth -= 1;
}

engine::Routine CarController::BonusTime() {
  co_await engine::WaitForSeconds{0.5f};
  Flash({0, 1, 0, 0});
  if (bonusTime) {
    // The grow tween lasts as long as the wait above, so it is stopped first to keep it from
    // writing over the zero scale.
    tw::Kill(bonusTime.get());
    bonusTime->SetLocalScale({0, 0, 0});
  }
}

engine::Routine CarController::ButtonActive() {
  co_await engine::WaitForSeconds{2};
  ButtonController::isButtonActive = true;
}

}  // namespace QEV::Trip
