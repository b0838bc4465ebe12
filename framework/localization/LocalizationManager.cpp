/*
 * Keeps the active storage and text table in one shared state and answers lookups from them. A
 * language change goes to the storage, which makes the language ready and calls InitLanguageText;
 * the table comes back through ResultLoadTextHandler, so for a while the language and the table
 * can differ. Initialize or SetStorage has to come first, since SetLanguage does nothing without a
 * storage.
 */
#include "framework/localization/LocalizationManager.h"

#include "engine/core/Log.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LoadableLangText.h"
#include "framework/settings/QEVSettings.h"

namespace QEV {
namespace {

constexpr const char* kEarly =
    "] early. Resources are still being analyzed. Everything should be ready during the transition from the "
    "initialization scene.";

struct State {
  std::shared_ptr<LocalizationStorage> storage;
  std::shared_ptr<LocalizationText> text;
  // The language whose table was asked for last: results for any other
  // language arrive too late and are dropped.
  Language wanted = Language::None;
};

State& state() {
  // Created on first use, so it is ready whichever caller comes first.
  static State s;
  return s;
}

}  // namespace

void LocalizationManager::Initialize(std::shared_ptr<LocalizationStorage> storage, Language target) {
  // The storage is put in place before InitLanguage, because listeners called from there ask
  // GetLanguage, which reads this field.
  state().storage = std::move(storage);
  if (!state().storage) return;
  if (target != Language::None) {
    state().storage->InitLanguage(target);
  } else {
    state().storage->InitLanguage();
  }
}

void LocalizationManager::SetLanguage(Language lang) {
  if (state().storage) state().storage->InitLanguage(lang);
}

Language LocalizationManager::GetLanguage() {
  return state().storage ? state().storage->GetLoadedLang() : Languages::DetectLanguage(false);
}

std::string LocalizationManager::GetString(const std::string& key, const std::string& defValue) {
  if (state().text) return state().text->Get(key, defValue);
  // A project without text tables gets the default silently, as having no table is normal there.
  if (QEVSettings::settings().locale_text_format != TextFormat::none)
    engine::Log::Error("LocalizationManager: You try to get the string [" + key + kEarly);
  return defValue;
}

engine::Ref<engine::AudioClip> LocalizationManager::GetSound(const std::string& name) {
  auto& storage = state().storage;
  if (!storage) {
    engine::Log::Error("LocalizationManager: You try to get the AudioClip [" + name + kEarly);
    return nullptr;
  }
  engine::Ref<engine::AudioClip> clip;
  // The language's own clip is tried first, so it takes precedence over a shared clip of the same
  // name.
  if (storage->TryGetSoundLang(name, clip)) return clip;
  if (storage->TryGetSoundNonLang(name, clip)) return clip;
  engine::Log::Error("LocalizationManager: Sound [" + name + "] not found!");
  return nullptr;
}

void LocalizationManager::AddSound(engine::Ref<engine::AudioClip> clip, bool multilanguage) {
  // Checked here because the storage throws on a null clip and the message below reads the clip's
  // name.
  if (!clip) {
    engine::Log::Error("LocalizationManager: You try to add the NULL AudioClip");
    return;
  }
  if (!state().storage) {
    engine::Log::Error("LocalizationManager: You try to add the AudioClip [" + clip->name() + kEarly);
    return;
  }
  state().storage->AddSound(clip, multilanguage);
}

void LocalizationManager::InitLanguageText(Language lang) {
  const auto& settings = QEVSettings::settings();
  if (settings.locale_text_format == TextFormat::none) return;
  // Recorded even when the table is already current. If English is shown, French is requested and
  // the player returns to English, no load starts, but the late French result no longer matches
  // and is dropped.
  state().wanted = lang;
  if (loaded_text_lang() == lang) return;
  auto loadable = std::make_shared<LoadableLangText>(settings.localized_text_path, settings.locale_text_format,
                                                     LoadableLangText::LoadResult(&ResultLoadTextHandler), lang);
  loadable->LoadOnZeroScene();
}

void LocalizationManager::ResultLoadTextHandler(std::shared_ptr<LocalizationText> result, bool successfully,
                                                Language lang) {
  if (lang != state().wanted) {
    engine::Log::Info("LocalizationManager: The text table for " + EnumToString(lang) +
                      " came after a language change and is dropped");
    return;
  }
  if (successfully && result) {
    // Stamped before the table becomes current, because loaded_text_lang reads it, both for
    // listeners and for the check in InitLanguageText that skips a repeated load.
    result->loaded_lang_ = lang;
    state().text = std::move(result);
    OnTextTableLoaded().Invoke(lang);
    return;
  }
  const Language main = Languages::GetMainLanguage();
  // The fallback is tried once: when the main language's own table fails, nothing more is
  // requested and the previous table, if there is one, stays. The request also moves the wanted
  // language to the main one, so its result is accepted.
  if (lang != main) InitLanguageText(main);
  engine::Log::Warning("LocalizationManager: Text file for " + EnumToString(lang) + " not found !");
}

// LoadableLangText appends this to the address of a download; reads from the built-in resources go
// without it.
std::string LocalizationManager::FileExtension(TextFormat format) {
  switch (format) {
    case TextFormat::JsonSingleRoot:
    case TextFormat::JsonSeveralRoot: return ".json";
    case TextFormat::XmlSingleRoot:
    case TextFormat::XmlSeveralRoot: return ".xml";
    default: return "";
  }
}

const std::shared_ptr<LocalizationStorage>& LocalizationManager::storage() { return state().storage; }
void LocalizationManager::SetStorage(std::shared_ptr<LocalizationStorage> storage) {
  // Only swaps the storage: no language is initialized and no event is raised.
  state().storage = std::move(storage);
}
const std::shared_ptr<LocalizationText>& LocalizationManager::localization_text() { return state().text; }
void LocalizationManager::SetLocalizationText(std::shared_ptr<LocalizationText> text) {
  state().text = std::move(text);
  // Setting a null table raises the event too, with None as the language.
  OnTextTableLoaded().Invoke(loaded_text_lang());
}
SafeEvent<void(Language)>& LocalizationManager::OnTextTableLoaded() {
  static SafeEvent<void(Language)> event;
  return event;
}
Language LocalizationManager::loaded_text_lang() { return state().text ? state().text->loaded_lang() : Language::None; }

}  // namespace QEV
