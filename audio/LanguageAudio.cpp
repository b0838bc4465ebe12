/*
 * Passes a clip's name straight to the localization manager and returns the clip it gives.
 */
#include "audio/LanguageAudio.h"

#include "framework/localization/LocalizationManager.h"

namespace QEV::Audio {

engine::Ref<engine::AudioClip> LanguageAudio::GetSoundByName(const std::string& name, bool /*multilanguage*/) {
  return LocalizationManager::GetSound(name);
}

}  // namespace QEV::Audio
