/*
 * Fills the storage's two sound maps from the built-in resources: shared clips once at
 * construction, language clips anew on each change. Both InitLanguage forms end in
 * InitLanguageSounds, which finishes with SetReadyLanguage to save the choice and notify
 * listeners.
 */
#include "foundation/utils/Utils.h"
#include "framework/localization/LocalizationResources.h"

#include "engine/core/Log.h"
#include "framework/localization/Languages.h"

namespace QEV {
namespace {

constexpr bool kDebugBuild = Utils::isDebugBuild();

}  // namespace

LocalizationResources::LocalizationResources() {
  for (const auto& clip : engine::AudioClip::LoadAll(nonlanguage_root)) AddSound(clip, nonlanguage_sounds_);
}

void LocalizationResources::InitLanguage() { InitLanguageSounds(Languages::DetectLanguage(true)); }

void LocalizationResources::InitLanguage(Language lang) {
  if (lang == loaded_lang) return;
  if (!Languages::IsAvailable(lang)) {
    engine::Log::Error("LocalizationManager: Language are not available for project " + EnumToString(lang));
    return;
  }
  InitLanguageSounds(lang);
}

void LocalizationResources::InitLanguageSounds(Language lang) {
  // Cleared before loading because AddSound refuses a name already in the map, so the old
  // language's clips would otherwise win.
  language_sounds_.clear();
  const auto clips = engine::AudioClip::LoadAll(std::string(multilanguage_root) + EnumToString(lang) + "/");
  if (kDebugBuild) engine::Log::Debug("LocalizationManager: Initialization localization resources for " + EnumToString(lang));
  for (const auto& clip : clips) AddSound(clip, language_sounds_);
  SetReadyLanguage(lang, true);
}

}  // namespace QEV
