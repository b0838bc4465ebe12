/*
 * Shows the current language as a flag and a caption, and builds one toggle for each language that
 * has an icon. Awake finds the image and indexes the sprites by language; OnEnable then draws the
 * current language and follows later loads until OnDisable. The flag and the toggles both go
 * through lang_icons, which holds positions in lang_array, so ParseIcons has to run again whenever
 * that array changes.
 */
#include "framework/localization/LangButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/ui/Toggle.h"
#include "foundation/utils/EnumNames.h"
#include "framework/localization/LangToggle.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"

namespace QEV {

// Captions are written in the language they name, so that its speakers recognise them whatever is
// currently selected. A language without a case falls back to its enum name, as in "Language:
// English".
std::string LangButton::GetLangText(Language lang) {
  switch (lang) {
    case Language::Belarusian: return "Мова: Беларуская";
    case Language::Catalan: return "Idioma: català";
    case Language::Chinese: return "语言中文";
    case Language::Czech: return "Jazyk: čeština";
    case Language::Danish: return "Sprog: dansk";
    case Language::Dutch: return "Taal: Nederlands";
    case Language::Finnish: return "Suomalainen";
    case Language::French: return "Langue: Française";
    case Language::German: return "Sprache: Deutsche";
    case Language::Greek: return "ελληνική γλώσσα";
    case Language::Indonesian: return "Bahasa: Indonesia";
    case Language::Italian: return "lingua italiana";
    case Language::Japanese: return "日本語";
    case Language::Korean: return "언어 한국어";
    case Language::Norwegian: return "Norsk språk";
    case Language::Polish: return "Język: Polski";
    case Language::Portuguese: return "Idioma: Portugues";
    case Language::Romanian: return "limba română";
    case Language::Russian: return "Язык: Русский";
    case Language::Spanish: return "Lengua: Española";
    case Language::Turkish: return "Dil Türkçe";
    case Language::Ukrainian: return "Мова: Українська";
    case Language::Vietnamese: return "Tiếng việt";
    case Language::Hindi: return "भाषा हिंदी";
    default: return "Language: " + EnumToString(lang);
  }
}

void LangButton::Awake() {
  // With one language or none there is nothing to choose, so the whole settings block is hidden.
  if (parentSettings && Languages::available_languages().size() <= 1) parentSettings->SetActive(false);
  img = GetComponent<engine::Image>();
  ParseIcons();
}

void LangButton::OnEnable() {
  // Drawn at once because the event reports only loads that happen from now on; this also catches
  // up with a change made while the button was disabled.
  SetSprite(LocalizationManager::GetLanguage());
  LocalizationManager::OnLanguageLoaded() += engine::Delegate<void(Language)>(this, &LangButton::SetSprite);
}

void LangButton::OnDisable() {
  // Must name the same object and method as in OnEnable, or the subscription would stay and a
  // disabled button would still be called.
  LocalizationManager::OnLanguageLoaded() -= engine::Delegate<void(Language)>(this, &LangButton::SetSprite);
}

void LangButton::ParseIcons() {
  lang_icons.clear();
  for (int i = 0; i < static_cast<int>(lang_array.size()); ++i) {
    const engine::Ref<engine::Sprite>& sprite = lang_array[i];
    // Empty slots are skipped but still counted, so the stored index remains the position in
    // lang_array.
    if (!sprite) continue;
    Language lang = Language::None;
    // The sprite's name is the key, letter case ignored: "french" stands for Language::French.
    if (!EnumTryParse(sprite->name(), lang, true)) {
      engine::Log::Error("LangButton: Key are not language " + sprite->name());
      continue;
    }
    auto it = std::find_if(lang_icons.begin(), lang_icons.end(), [lang](const auto& e) { return e.first == lang; });
    if (it != lang_icons.end()) {
      // For two sprites of one language the later one wins, while the entry keeps its place and
      // with it the order of the toggles.
      it->second = i;
    } else {
      lang_icons.emplace_back(lang, i);
    }
  }
}

engine::Ref<engine::Sprite> LangButton::GetLangSprite(Language lang) {
  auto it = std::find_if(lang_icons.begin(), lang_icons.end(), [lang](const auto& e) { return e.first == lang; });
  // The index check covers an array that has become shorter since the icons were parsed.
  if (it == lang_icons.end() || it->second >= static_cast<int>(lang_array.size())) {
    engine::Log::Error("No language icon for " + EnumToString(lang));
    return nullptr;
  }
  return lang_array[it->second];
}

void LangButton::SetSprite(Language lang) {
  // Without an icon the previous flag stays on display, but the caption below still changes.
  if (engine::Ref<engine::Sprite> flag = GetLangSprite(lang); flag && img) img->SetSprite(flag);
  if (language_text) language_text->SetText(GetLangText(lang));
}

void LangButton::SpawnToggles() {
  if (!toggles_parrent || !toggle_template) return;
  // Lets this work before Awake has filled the index.
  if (lang_icons.empty()) ParseIcons();
  // The loop ends only because the destruction is immediate and lowers childCount at once; a
  // deferred one would keep it running forever.
  while (toggles_parrent->childCount() > 0)
    engine::World::DestroyImmediate(&toggles_parrent->GetChild(toggles_parrent->childCount() - 1)->gameObject());
  for (const auto& [lang, index] : lang_icons) {
    engine::SceneObject* made = engine::Resources::Instantiate(*toggle_template, toggles_parrent.get());
    made->SetName(EnumToString(lang));
    made->transform().SetLocalScale(engine::Vector3::one());
    auto* toggle = made->GetComponent<engine::Toggle>();
    if (!toggle) continue;
    // The target graphic may be missing or of another kind, in which case the cast gives null and
    // the toggle keeps the template's look.
    if (auto* flag = dynamic_cast<engine::Image*>(toggle->targetGraphic().get())) flag->SetSprite(lang_array[index]);
    // Tells the new toggle which language it stands for.
    if (auto* langToggle = made->GetComponent<LangToggle>()) langToggle->lang = lang;
  }
}

}  // namespace QEV
