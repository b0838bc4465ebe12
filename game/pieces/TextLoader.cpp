/*
 * Chooses between two strings by the current language and writes the choice into a text component,
 * on enable and again whenever SetStrings replaces the pair.
 */
#include "game/pieces/TextLoader.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "framework/localization/Languages.h"

namespace QEV {

void TextLoader::SetText() {
  // Looked up once and kept; a failed lookup is tried again on the next call.
  if (!textFild) textFild = GetComponent<engine::Text>();
  if (!textFild) {
    engine::Log::Error("TextLoader: no text on \"" + name() + "\" to show");
    return;
  }
  textFild->SetText(Languages::GetLanguage() == Language::Russian ? russianText : englishText);
}

void TextLoader::SetStrings(std::string english, std::string russian) {
  englishText = std::move(english);
  russianText = std::move(russian);
  SetText();
}

}  // namespace QEV
