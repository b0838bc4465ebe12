#pragma once
// An editable line of text shown through a text component. A tap focuses
// it; while focused, the typed keys edit it (digits, and letters unless only
// integers are allowed; Backspace removes the last character) and Return
// ends the edit, which raises onEndEdit with the text.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField final : public Selectable, public IPointerClickHandler {
 public:
  // Pin: digits only, shown as one '*' each.
  enum class ContentType { Standard, Pin };
  enum class CharacterValidation { None, Integer };

  Ref<Text> textComponent() const { return textComponent_; }
  void SetTextComponent(Ref<Text> text);
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type);
  CharacterValidation characterValidation() const { return validation_; }
  void SetCharacterValidation(CharacterValidation validation) { validation_ = validation; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit of a focused field (onEndEdit is raised).
  void DeactivateInputField();

  Event<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void Update() override;
  void OnDisable() override { focused_ = false; }

 private:
  void Show();

  Ref<Text> textComponent_;
  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  CharacterValidation validation_ = CharacterValidation::None;
  bool focused_ = false;
};

}  // namespace engine
