/*
 * Keeps the edited string in text_ and mirrors it into the text component through Show, which the
 * setters for text, component and content type call. A click or ActivateInputField gives focus,
 * Update then applies each frame's key presses, and Return ends the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"

namespace engine {

void InputField::SetTextComponent(Ref<Text> text) {
  textComponent_ = text;
  Show();
}

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  Show();
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  if (type == ContentType::Pin) validation_ = CharacterValidation::Integer;
  Show();
}

void InputField::Show() {
  if (!textComponent_) return;
  textComponent_->SetText(contentType_ == ContentType::Pin ? std::string(text_.size(), '*') : text_);
}

void InputField::ActivateInputField() {
  if (AcceptsPress()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  // Focus is cleared and the text copied before the event, so a listener may change the text or
  // activate the field again without disturbing the value being reported.
  const std::string ended = text_;
  onEndEdit.Invoke(ended);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  std::string typed;
  for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k)
    if (Input::GetKeyDown(static_cast<KeyCode>(k))) typed.push_back(static_cast<char>('0' + k - static_cast<int>(KeyCode::Alpha0)));
  if (validation_ == CharacterValidation::None)
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k)
      if (Input::GetKeyDown(static_cast<KeyCode>(k))) typed.push_back(static_cast<char>('a' + k - static_cast<int>(KeyCode::A)));
  // Removal comes before appending, so Backspace and '7' in one frame turn "12" into "17".
  if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) text_.pop_back();
  if (!typed.empty() || Input::GetKeyDown(KeyCode::Backspace)) SetText(text_ + typed);
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
