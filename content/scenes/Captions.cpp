/*
 * Turns object names into readable words and draws them as text over placeholder controls. The
 * short AddCaption form and AddTableCaption both go through the form that takes its text; the
 * table form then adds a key component to the finished caption.
 */
#include "content/scenes/Captions.h"

#include <cctype>

#include "foundation/ui/CanvasConstructor.h"
#include "framework/localization/LanguageTexts.h"

namespace content::scenes {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The strict size test leaves a name that is nothing but the ending, such as "Button", whole
  // instead of empty.
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string CaptionOf(const std::string& objectName) {
  std::string name = objectName;
  // Button is tried before Toggle, so "SoundToggleButton" loses both endings, while
  // "SoundButtonToggle" loses only the last.
  for (const char* kind : {"Button", "Toggle"})
    if (EndsWith(name, kind)) name.resize(name.size() - std::string(kind).size());
  std::string words;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // A capital opens a word only after a character that is not one, so a run of capitals stays
    // together: "UIPanel" comes out unchanged.
    const bool wordStart = i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1]));
    if (wordStart) words += ' ';
    words += static_cast<char>(wordStart ? std::tolower(c) : c);
  }
  return words;
}

engine::Text* AddCaption(engine::SceneObject& placeholder, const std::string& text, engine::Color colour) {
  engine::Text* caption = QEV::CanvasConstructor::AddText(&placeholder.transform(),
                                                          engine::Vector4{0.05f, 0.05f, 0.95f, 0.95f}, engine::Rect{});
  caption->gameObject().SetName("Caption");
  caption->SetText(text);
  caption->SetColor(colour);
  caption->SetRaycastTarget(false);
  return caption;
}

engine::Text* AddCaption(engine::SceneObject& placeholder, engine::Color colour) {
  return AddCaption(placeholder, CaptionOf(placeholder.name()), colour);
}

engine::Text* AddTableCaption(engine::SceneObject& placeholder, const std::string& key, const std::string& fallback,
                              engine::Color colour) {
  engine::Text* caption = AddCaption(placeholder, fallback, colour);
  // The key is read when the text wakes: set before that.
  caption->gameObject().SetActive(false);
  caption->gameObject().AddComponent<QEV::LanguageTextKey>()->text_key = key;
  caption->gameObject().SetActive(true);
  return caption;
}

}  // namespace content::scenes
