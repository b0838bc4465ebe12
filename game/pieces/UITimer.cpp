#include "game/pieces/UITimer.h"

#include "audio/AudioController.h"
#include "engine/tween/Tweens.h"

namespace QEV {

void UITimer::StartTimer(float time, std::function<void()> callback) {
  if (IsRunning()) Stop();
  Audio::AudioController::PlaySound(kTickSound, Audio::StreamGroup::FX, kTickVolume, true);

  using namespace engine::tween;
  _sequence = NewSequence();
  if (_fillArea) {
    if (!startFill_) startFill_ = _fillArea->fillAmount();
    _fillArea->SetFillAmount(*startFill_);
    _sequence.Insert(0, Fill(*_fillArea, 1, time).SetEase(Ease::Linear));
  }
  if (_arrow) {
    // The turn is about the world z, the way the rotation tween counts it.
    if (!startAngle_) startAngle_ = _arrow->rotationZ();
    _arrow->SetRotationZ(*startAngle_);
    const engine::Vector3 angles = _arrow->localEulerAngles();
    _sequence.Insert(
        0,
        Rotate(*_arrow, {angles.x, angles.y, *startAngle_ - 360}, time, RotateMode::Beyond360).SetEase(Ease::Linear));
  }
  if (!_fillArea && !_arrow) _sequence.AppendInterval(time);
  // The timer's callback belongs to the timer: it dies with it.
  _sequence.SetLink(this).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void UITimer::Stop() {
  _sequence.Kill(false);
  Audio::AudioController::StopSound(kTickSound, Audio::StreamGroup::FX);
}

void UITimer::OnDestroy() {
  // The ticking is looped: left alone it would outlive the level.
  if (IsRunning()) Stop();
}

}  // namespace QEV
