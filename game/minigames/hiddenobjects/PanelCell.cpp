/*
 * Drives the look of one task cell with short tweens on its picture, its scale and its check mark.
 */
#include "game/minigames/hiddenobjects/PanelCell.h"

#include "audio/AudioController.h"
#include "engine/tween/Tweens.h"

namespace QEV {

namespace tw = engine::tween;

namespace {
constexpr engine::Vector3 kCellPunch{-0.2f, -0.2f, 0};
}

void PanelCell::SetImage(engine::Ref<engine::Sprite> sprite, bool isFade) {
  if (!_hoImage) return;
  if (!isFade) _hoImage->SetColor(engine::Color::white());
  _hoImage->SetSprite(sprite);
}

void PanelCell::UnfadeShadow(std::function<void()> callback) {
  tw::Sequence sequence = tw::NewSequence();
  if (_hoImage) {
    // The current colour picks the direction: exact white goes to kFoundGrey and anything else
    // goes to white, so another call after the tween has ended turns the cell back.
    const engine::Color to = _hoImage->color() == engine::Color::white() ? kFoundGrey : engine::Color::white();
    sequence.Append(tw::ColorTo(*_hoImage, to, kDuration));
  }
  // Joined, not appended, so the punch shares the colour change's 0.5 seconds; without a picture
  // it is the whole sequence.
  sequence.Join(tw::PunchScale(transform(), kCellPunch, kDuration, 10, 1));
  sequence.SetLink(this).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void PanelCell::SetCheckMark() {
  Audio::AudioController::PlaySound(kCheckSound, Audio::StreamGroup::FX, 1.0f, false);
  if (_checkImage) tw::Fade(*_checkImage, 1, kDuration);
}

}  // namespace QEV
