#pragma once
// Voice and sound clips by name through the localization.
#include <string>

#include "engine/audio/AudioClip.h"

namespace QEV::Audio {

class LanguageAudio {
 public:
  LanguageAudio() = delete;

  // The flag is kept for callers; the localization already knows which clips
  // belong to the language.
  static engine::Ref<engine::AudioClip> GetSoundByName(const std::string& name, bool multilanguage);
};

}  // namespace QEV::Audio
