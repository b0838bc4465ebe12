#pragma once
// The PIN window of the panel scene: a field for the PIN (digits, hidden as
// typed) with "Enter" and "Cancel". The right PIN, entered by ending the edit
// or by Enter, runs the success listeners with the scene that was left;
// Cancel loads that scene again. Wrong PINs are limited (PanelSettings).
#include <string>

#include "devpanel/HiddenInformation.h"
#include "engine/core/AtomicEvent.h"

namespace QEV {

class HiddenInformation::AccessWindow : public CanvasConstructor {
 public:
  using SuccessListener = engine::Delegate<void(const std::string&)>;

  AccessWindow(std::string password, SuccessListener onSuccses, std::string succsesArg, bool destroyWindowOnSuccses);

  void AddOnSuccses(const SuccessListener& listener) { OnSuccses.Add(listener); }
  void RemoveOnSuccses(const SuccessListener& listener) { OnSuccses.Remove(listener); }

  void CheckValidPassword();
  void CheckValidPassword(const std::string& content);
  void DestroyWindow();
  // Cancel: the interstitial pacing starts again and the scene that was
  // left loads directly.
  void LoadFirstScene();

  engine::InputField* passwordInput() const { return passwordInput_.get(); }
  const std::string& succsesArg() const { return succsesArg_; }

 private:
  engine::AtomicEvent<const std::string&> OnSuccses;
  engine::Ref<engine::InputField> passwordInput_;
  std::string targetValue;
  bool destroyWindowOnSuccses;
  std::string succsesArg_;
};

}  // namespace QEV
