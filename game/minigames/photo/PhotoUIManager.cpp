/*
 * Gives the level and the manager one access point to the overlay's widgets. Awake looks up the
 * photo's image and animation, which ShowPhoto later uses; the other widgets are set from outside.
 * Missing widgets are skipped by each call.
 */
#include "game/minigames/photo/PhotoUIManager.h"

#include "audio/AudioController.h"
#include "engine/core/Log.h"

namespace QEV {

void PhotoUIManager::Awake() {
  instance_ = this;
  if (_photo) {
    _photoAnimation = _photo->GetComponent<engine::ClipAnimation>();
    _photoImage = _photo->GetComponent<engine::Image>();
  }
  if (!_photoAnimation || !_photoImage) engine::Log::Error("PhotoUIManager: the photo needs an image and an animation");
}

void PhotoUIManager::OnDestroy() {
  // Leaves the slot alone if a newer overlay has taken it.
  if (instance_.get() == this) instance_ = {};
}

void PhotoUIManager::SetTask(engine::Ref<engine::Sprite> taskPhoto) {
  if (_taskPanelContainer) _taskPanelContainer->SetSprite(taskPhoto);
}

void PhotoUIManager::ShowHideTaskPanel(bool isShow) {
  if (_taskPanelAnimator) _taskPanelAnimator->SetBool(kShowParameter, isShow);
}

void PhotoUIManager::BlinkFlash() {
  Audio::AudioController::PlaySound(kFlashSound, Audio::StreamGroup::FX, kFlashVolume, false);
  if (_flashAnimation) {
    // From the start each time, also right after the last one.
    _flashAnimation->Stop();
    _flashAnimation->Play();
  }
}

// The level waits for the returned length before moving on, so 0 lets it continue without a pause
// for the photo.
float PhotoUIManager::ShowPhoto(engine::Ref<engine::Sprite> photo) {
  if (_photoImage) _photoImage->SetSprite(photo);
  if (!_photoAnimation) return 0;
  _photoAnimation->Stop();
  _photoAnimation->Play();
  const engine::AnimationClip* clip = _photoAnimation->clip();
  return clip ? clip->length : 0;
}

}  // namespace QEV
