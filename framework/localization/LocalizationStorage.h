#pragma once
// The language storage: which language is ready, its voice clips and the
// clips every language shares, and the language-loaded event.
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "foundation/events/SafeEvent.h"
#include "framework/settings/Language.h"

namespace QEV {

class LocalizationStorage {
 public:
  // Clips by lower-cased name.
  using SoundMap = std::map<std::string, engine::Ref<engine::AudioClip>>;

  virtual ~LocalizationStorage() = default;

  // Makes the detected language ready.
  virtual void InitLanguage() = 0;
  // Makes `lang` ready.
  virtual void InitLanguage(Language lang) = 0;
  // The language made ready last; the detection (without availability check)
  // while there is none.
  virtual Language GetLoadedLang();
  virtual bool IsLanguageReady();
  // The loaded language's clip of that name (case ignored).
  virtual bool TryGetSoundLang(const std::string& name, engine::Ref<engine::AudioClip>& clip);
  // The shared clip of that name (case ignored). With no shared clips at all
  // it answers true with no clip.
  virtual bool TryGetSoundNonLang(const std::string& name, engine::Ref<engine::AudioClip>& clip);

  // Adds a clip to the loaded language's clips or to the shared ones.
  void AddSound(engine::Ref<engine::AudioClip> clip, bool multilanguage);

  const SoundMap& language_sounds() const { return language_sounds_; }
  const SoundMap& nonlanguage_sounds() const { return nonlanguage_sounds_; }

  // Raised with each language made ready; behind LocalizationManager::OnLanguageLoaded
  // and Languages::OnLangChange.
  static SafeEvent<void(Language)>& OnLanguageLoaded();

 protected:
  // Adds under the lower-cased name; a name already there is logged and the
  // clip left out.
  static void AddSound(engine::Ref<engine::AudioClip> clip, SoundMap& dictionary);
  // Records the language, requests its text table, saves the choice (when
  // `save`) and raises OnLanguageLoaded.
  void SetReadyLanguage(Language lang, bool save);

  SoundMap language_sounds_;
  SoundMap nonlanguage_sounds_;
  Language loaded_lang = Language::None;
};

}  // namespace QEV
