#pragma once
// A UI text in two variants: Russian for the language Russian, English for
// every other language. Shown when enabled.
#include <string>

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"

namespace QEV {

class TextLoader : public engine::Component {
 public:
  std::string russianText;
  std::string englishText;

  void SetText();
  void SetStrings(std::string english, std::string russian);

 protected:
  void OnEnable() override { SetText(); }

 private:
  engine::Ref<engine::Text> textFild;
};

}  // namespace QEV
