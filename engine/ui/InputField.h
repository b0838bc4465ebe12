#pragma once
// An editable line of text shown through a text component.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField final : public Selectable {
 public:
  Ref<Text> textComponent() const { return textComponent_; }
  void SetTextComponent(Ref<Text> text) { textComponent_ = text; }
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  Ref<Text> textComponent_;
  std::string text_;
};

}  // namespace engine
