#pragma once
// The language storage filled from the built-in resources: each language's
// voice clips under "Sounds/MultiLanguage/<Language>/", the shared ones under
// "Sounds/NonLanguage/".
#include "framework/localization/LocalizationStorage.h"

namespace QEV {

class LocalizationResources : public LocalizationStorage {
 public:
  static constexpr const char* multilanguage_root = "Sounds/MultiLanguage/";
  static constexpr const char* nonlanguage_root = "Sounds/NonLanguage/";

  // Loads the shared clips.
  LocalizationResources();

  // Makes the detected language (saved choice first, offered languages) ready.
  void InitLanguage() override;
  // Nothing for the loaded language; an error for one that is not offered.
  void InitLanguage(Language lang) override;

 protected:
  // Replaces the language clips with `lang`'s and makes it ready.
  void InitLanguageSounds(Language lang);
};

}  // namespace QEV
