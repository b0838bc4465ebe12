/*
 * Runs the repair phase while CarController::isCrash is set: the pump grows in, the camera zooms,
 * and taps on the pump become counted strokes. BackToPump raises countTaps, CarController reacts
 * to the count and clears isCrash, and the next Update here puts the camera height and the phase
 * flags back for driving.
 */
#include "game/minigames/trip/Pump.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "audio/AudioController.h"
#include "game/minigames/trip/ButtonController.h"
#include "game/minigames/trip/CarController.h"
#include "game/minigames/trip/RoadCreator.h"
#include "game/pieces/CameraFollow.h"

namespace QEV::Trip {

namespace {
constexpr float kScaleTime = 0.2f;
constexpr float kDrivingCameraY = -0.4f;
constexpr float kCameraZ = -10;
}  // namespace

void Pump::Awake() {
  isTap = true;
  isActive = false;
  countTaps = 0;
}

// Ends the running scale tween first, so a grow and a shrink never pull on the pump together.
void Pump::ScaleTo(float scale) {
  scaling_.Kill();
  scaling_ = engine::tween::Scale(transform(), scale, kScaleTime);
}

void Pump::Update() {
  // The grow and shrink start once each: a fresh tween every frame would
  // fight the one before.
  if (isPumpHide && !hidden_) {
    hidden_ = true;
    ScaleTo(0);
  }
  engine::Camera* camera = engine::Camera::main();
  if (CarController::isCrash) {
    if (!shown_) {
      shown_ = true;
      ScaleTo(1);
      StartRoutine(Show());
    }
    CameraFollow::camXSmooth = 0;
    sizeIncrement += engine::Time::deltaTime() / duration;
    if (camera) {
      // With a duration of 1, a quarter of a second gives 4 + (2 - 4) * 0.25 = 3.5. The clamp
      // holds the size at 2 once the zoom is done.
      camera->SetOrthographicSize(kDrivingSize + (kZoomedSize - kDrivingSize) * std::clamp(sizeIncrement, 0.0f, 1.0f));
      camera->transform().SetPosition({camera->transform().position().x, 0, kCameraZ});
    }
    isActive = true;
  } else {
    if (camera) camera->transform().SetPosition({camera->transform().position().x, kDrivingCameraY, kCameraZ});
    sizeIncrement = 0;
    isActive = false;
    isPumpHide = false;
    shown_ = hidden_ = false;
  }

  if (!camera) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint(
      {engine::Pointer::position().x, engine::Pointer::position().y, 0});
  // The cast has no direction, so it tests just the point under the pointer.
  hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0});
  if (ButtonController::isPause || !isTap || !RoadCreator::isPump || !engine::Pointer::pressedThisFrame()) return;
  if (!hit || !hit.collider->gameObject().CompareTag(kTag)) return;
  engine::Log::Debug("Нажали на насос");
  if (finger) finger->SetActive(false);
  // Taps are ignored until BackToPump sets this again, so strokes cannot overlap and four of them
  // take at least 2.4 s.
  isTap = false;
  if (anim) anim->SetBool("isPlay", true);
  Audio::AudioController::PlaySound("Pump");
  StartRoutine(BackToPump());
}

engine::Routine Pump::BackToPump() {
  engine::Log::Debug("Нажали на насос2");
  co_await engine::WaitForSeconds{kStrokeDown};
  if (anim) anim->SetBool("isPlay", false);
  co_await engine::WaitForSeconds{kStrokeUp};
  // A stroke counts only after both of its halves, so the car is repaired when the last one has
  // finished.
  ++countTaps;
  if (countTaps == kStrokes) isPumpHide = true;
  isTap = true;
}

engine::Routine Pump::Show() {
  co_await engine::WaitForSeconds{kShowDelay};
  // Without a car the pump's own x is the base. With the car at 50 the pump stands at 51.7.
  const float carX = car ? car->transform().position().x : transform().position().x;
  transform().SetPosition({carX + kBesideCar, kHeight, transform().position().z});
  if (isFinger && finger) finger->SetActive(true);
  co_await engine::WaitForSeconds{kFingerTime};
  // The finger is a hint for the first flat tyre; later repairs in this scene go without it.
  isFinger = false;
}

}  // namespace QEV::Trip
