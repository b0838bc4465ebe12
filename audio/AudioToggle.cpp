/*
 * Connects a settings toggle to the mute state of music or sounds, or to vibration. The toggle is
 * inverted: on means muted or vibration off. OnEnable shows the current state, and OnValueChanged
 * writes the user's choice back, with `active` separating the two.
 */
#include "audio/AudioToggle.h"

#include "audio/AudioControllerBase.h"
#include "audio/AudioStreamContainer.h"
#include "audio/StreamGroup.h"
#include "engine/platform/Application.h"
#include "foundation/android/Vibration.h"

namespace QEV::Audio {

void AudioToggle::Awake() {
  if (ToggleType == Toggles::Music ||
      (ToggleType == Toggles::Vibro && !Vibration::IsAllowPlatform(engine::Application::platform()))) {
    gameObject().SetActive(false);
    return;
  }
  ToggleButton::Awake();
}

void AudioToggle::OnEnable() {
  // Holds OnValueChanged off while SetToggle shows the state, so merely displaying it cannot write
  // it back.
  active = false;
  switch (ToggleType) {
    case Toggles::Music: {
      AudioStreamContainer* music = AudioControllerBase::GetGroup(static_cast<int>(StreamGroup::MUSIC));
      // Without a music group the toggle shows as not muted.
      SetToggle(music && music->IsMuted());
      break;
    }
    case Toggles::Sounds:
      SetToggle(AudioControllerBase::IsMuted());
      break;
    case Toggles::Vibro:
      SetToggle(!Vibration::IsEnabled());
      break;
  }
  active = true;
}

void AudioToggle::OnValueChanged(bool isOn) {
  if (!active) return;
  switch (ToggleType) {
    case Toggles::Vibro:
      Vibration::SetEnabled(!isOn, true);
      break;
    case Toggles::Sounds:
      AudioControllerBase::Mute(isOn, true);
      break;
    case Toggles::Music:
      for (AudioStreamContainer* group : AudioControllerBase::GetGroups(true)) group->Mute(isOn, true);
      break;
  }
}

}  // namespace QEV::Audio
