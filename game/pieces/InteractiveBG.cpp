/*
 * The animation is looked up once on waking; sound and animation are both optional, and a press
 * plays whichever of them is there.
 */
#include "game/pieces/InteractiveBG.h"

#include "audio/AudioController.h"
#include "engine/objects/SceneObject.h"

namespace QEV {

void InteractiveBG::Awake() { _animation = GetComponent<engine::ClipAnimation>(); }

void InteractiveBG::OnMouseDown() {
  using Audio::AudioController;
  if (!_sound.empty() && !AudioController::IsSoundPlaying(_sound, Audio::StreamGroup::FX))
    AudioController::PlaySound(_sound, Audio::StreamGroup::FX, 1.0f, false);
  if (_animation) _animation->Play();
}

}  // namespace QEV
