/*
 * Handles a thing's moment of being found: meeting the tagged view leads to View, which closes the
 * thing to further finds and raises OnFocuse. View does not call OnView; the voice line and the
 * hiding of the radar dot wait for that separate call.
 */
#include "game/minigames/binoculars/BinocularsObject.h"

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"

namespace QEV {

void BinocularsObject::InitObject() {
  if (transform().childCount() > 0) {
    Center = transform().GetChild(0);
    _radarDot = Center->gameObject().GetComponent<engine::SpriteRenderer>();
  } else {
    engine::Log::Error("BinocularsObject: " + gameObject().name() + " has no centre child");
    Center = &transform();
  }
  _collider = GetComponent<engine::Collider2D>();
  if (!_collider) engine::Log::Error("BinocularsObject: " + gameObject().name() + " has no collider");
}

void BinocularsObject::View() {
  if (_isViewed) return;
  if (_collider) _collider->SetEnabled(false);
  // Set before the event, so a listener that calls View again is turned back at the top.
  _isViewed = true;
  OnFocuse.Invoke(this);
}

void BinocularsObject::ActivateObject() {
  if (_collider && !_isViewed) _collider->SetEnabled(true);
}

float BinocularsObject::OnView() {
  if (_radarDot) _radarDot->gameObject().SetActive(false);
  return Audio::AudioController::PlaySound(ViewedPhrase, Audio::StreamGroup::VOICE, 1.0f, false);
}

void BinocularsObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(kViewTag)) View();
}

}  // namespace QEV
