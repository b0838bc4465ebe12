#pragma once
// Texts that show a localized string by key and follow the language: they
// refresh when enabled, when a language is loaded and when a text table
// becomes current (a downloaded one arrives later than its language).
#include <cstdint>
#include <string>

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"
#include "foundation/utils/EnumNames.h"
#include "framework/settings/Language.h"

namespace QEV {

// Tags a string field as a localization key for the inspector; no run-time
// behaviour.
struct LocalizedTextKeyAttribute {};

// The shared life of the two: listening while enabled.
class LocalizedTextBase : public engine::Component {
 public:
  virtual void Refresh(Language lang) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  engine::Text* text() const;
};

class LanguageTextKey : public LocalizedTextBase {
 public:
  LocalizedTextKeyAttribute text_key_attribute;
  std::string text_key;
  // Empty: the text the scene gave the component, taken at the first refresh.
  std::string defaultValue;

  void Refresh(Language lang) override;
};

class LanguageText : public LocalizedTextBase {
 public:
  enum class AliasNames : int32_t { play_btn = 0 };
  AliasNames alias = AliasNames::play_btn;

  void Refresh(Language lang) override;
};

}  // namespace QEV

QEV_ENUM_NAMES(QEV::LanguageText::AliasNames, {QEV::LanguageText::AliasNames::play_btn, "play_btn"});
