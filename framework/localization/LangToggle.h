#pragma once
// A toggle of the language menu: turning it on switches to its language.
// A language the project does not offer hides the toggle. On its first frame
// it shows whether its language is the current one, without switching.
#include "framework/settings/Language.h"
#include "framework/ui/components/ToggleButton.h"

namespace QEV {

class LangToggle : public ToggleButton {
 public:
  Language lang = Language::English;
  bool initialized = false;

  void OnValueChanged(bool isOn) override;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace QEV
