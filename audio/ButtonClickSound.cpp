/*
 * Starts the project's click clip in the FX group and then vibrates on each call of Play.
 */
#include "audio/ButtonClickSound.h"

#include <string>
#include <vector>

#include "audio/AudioControllerBase.h"
#include "audio/AudioHandler.h"
#include "audio/StreamGroup.h"
#include "foundation/android/Vibration.h"
#include "framework/settings/QEVSettings.h"

namespace QEV::Audio {

void ButtonClickSound::Play() {
  // The clip name is read from the settings at every click, so a changed setting counts from the
  // next one.
  AudioControllerBase::Play(std::vector<std::string>{QEVSettings::settings().click_btn_sound})
      .IgnorePause(true)
      .Group(static_cast<int>(StreamGroup::FX))
      .AllowDuplicate(true)
      .Start();
  Vibration::Vibrate(kVibrationMs);
}

}  // namespace QEV::Audio
