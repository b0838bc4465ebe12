/*
 * Turns a held pointer into walking and passes touched boxes on to Box::CatchBox. Start fixes the
 * speed vector, the two facings, the screen's middle and the walking borders, and Update works
 * from these values without measuring again. Press and release switch the walk sound and
 * animation, while the steps are made on each frame the pointer is held.
 */
#include "game/minigames/stairs/DadController.h"

#include "audio/AudioController.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Collider2D.h"
#include "framework/ui/GetScreen.h"
#include "game/minigames/stairs/Box.h"

namespace QEV::Stairs {

namespace {
constexpr const char* kIsMove = "isMove";
constexpr const char* kCatchTrigger = "Catch";
constexpr int kLeft = 0;
constexpr int kRight = 1;
}  // namespace

using Audio::AudioController;
using Audio::StreamGroup;

void DadController::Start() {
  _dadTransform = &transform();
  _offset = {Speed, 0, 0};
  const engine::Vector3 scale = transform().localScale();
  // Indexed by kLeft and kRight. The scale found at Start serves as the right-facing one, and its
  // mirror image as the left.
  _turnScale = {engine::Vector3{-scale.x, scale.y, 1}, engine::Vector3{scale.x, scale.y, 1}};
  _animator = GetComponent<engine::Animator>();
  if (finger) finger->SetActive(true);
  _screenCenter = static_cast<float>(engine::Screen::width() / 2);
  // With screen edges at -9 and 9 he walks between -6 and 6. At Speed 4 and a frame of 0.02 s a
  // step is 0.08, so he can end up as far as about -6.08.
  _walkBorder = {GetScreen::left() + kBorderMargin, GetScreen::right() - kBorderMargin};
}

void DadController::Face(int side) {
  if (_dadTransform->localScale() != _turnScale[side]) _dadTransform->SetLocalScale(_turnScale[side]);
}

void DadController::StopWalkSound() {
  if (AudioController::IsSoundPlaying(kWalkSound, StreamGroup::FX)) AudioController::StopSound(kWalkSound, StreamGroup::FX);
}

void DadController::Update() {
  if (!_dadTransform) return;
  if (engine::Pointer::pressedThisFrame()) {
    if (!AudioController::IsSoundPlaying(kWalkSound, StreamGroup::FX))
      AudioController::PlaySound(kWalkSound, StreamGroup::FX, kWalkVolume, true);
    if (_animator) _animator->SetBool(kIsMove, true);
  }
  if (engine::Pointer::held()) {
    const engine::Vector3 step = _offset * engine::Time::deltaTime();
    // The border test comes before the step, so one step may go past it.
    if (engine::Pointer::position().x < _screenCenter) {
      // The hints are handled before the border test, so they are answered even when he cannot
      // walk any further.
      if (triger) {
        triger = false;
        trigerTwo = true;
        if (finger) finger->SetActive(false);
        if (fingerTwo) fingerTwo->SetActive(true);
      }
      if (_dadTransform->position().x >= _walkBorder[kLeft]) {
        Face(kLeft);
        _dadTransform->SetPosition(_dadTransform->position() - step);
      }
    } else {
      // trigerTwo is set only by a hold on the left, so holding the right half first leaves the
      // first hint showing.
      if (trigerTwo) {
        trigerTwo = false;
        if (fingerTwo) fingerTwo->SetActive(false);
      }
      if (_dadTransform->position().x < _walkBorder[kRight]) {
        Face(kRight);
        _dadTransform->SetPosition(_dadTransform->position() + step);
      }
    }
  }
  if (engine::Pointer::releasedThisFrame()) {
    StopWalkSound();
    if (_animator) _animator->SetBool(kIsMove, false);
  }
}

// Once disabled, Update no longer sees the pointer's release, so the looping walk sound and the
// animation are stopped here.
void DadController::OnDisable() {
  if (_animator) _animator->SetBool(kIsMove, false);
  StopWalkSound();
}

void DadController::OnTriggerEnter2D(engine::Collider2D& other) {
  // Any trigger contact plays the catch animation; only a tagged object with a Box goes on to be
  // counted.
  if (_animator) _animator->SetTrigger(kCatchTrigger);
  if (!other.gameObject().CompareTag(Box::kTag)) return;
  if (Box* box = other.gameObject().GetComponent<Box>()) box->CatchBox();
}

}  // namespace QEV::Stairs
