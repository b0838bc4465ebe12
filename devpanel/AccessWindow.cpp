/*
 * Shows a PIN prompt on a canvas of its own and reports a correct entry to its listeners. Ending
 * the edit and pressing Enter both lead to the same check, which asks PanelSettings and then, if
 * so configured, destroys the canvas before the listeners run. Cancel skips the check and loads
 * the scene whose name would otherwise have been passed to the listeners.
 */
#include "devpanel/AccessWindow.h"

#include "ads/core/AdsManager.h"
#include "devpanel/PanelSettings.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/LayoutGroup.h"

namespace QEV {

namespace {

engine::RectTransform* AccessCanvas() {
  return CanvasConstructor::CreateCanvas("AccessWindow", engine::RenderMode::ScreenSpaceOverlay, -500);
}

}  // namespace

HiddenInformation::AccessWindow::AccessWindow(std::string password, SuccessListener onSuccses, std::string arg,
                                              bool destroyOnSuccses)
    : CanvasConstructor("AccessWindow", AccessCanvas()),
      targetValue(std::move(password)),
      destroyWindowOnSuccses(destroyOnSuccses),
      succsesArg_(std::move(arg)) {
  OnSuccses.Add(onSuccses);
  baseTran->SetAnchorMin({0.2f, 0.2f});
  baseTran->SetAnchorMax({0.8f, 0.8f});
  baseObject->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);

  engine::InputField* field = AddInputField(baseTran.get());
  field->SetContentType(engine::InputField::ContentType::Pin);
  field->SetCharacterValidation(engine::InputField::CharacterValidation::Integer);
  passwordInput_ = field;
  // The window lives as long as its canvas; its controls die with it.
  engine::Object* owner = baseObject.get();
  // The delegates capture this window but are tied to its base object, which is destroyed together
  // with the canvas.
  field->onEndEdit.Add(engine::Delegate<void(const std::string&)>::Owned(
      owner, [this](const std::string& text) { CheckValidPassword(text); }));
  AddButton(baseTran.get(), "Enter", engine::Action::Owned(owner, [this] { CheckValidPassword(); }))
      ->gameObject().SetName("EnterButton");
  AddButton(baseTran.get(), "Cancel", engine::Action::Owned(owner, [this] { LoadFirstScene(); }))
      ->gameObject().SetName("CancelButton");
}

void HiddenInformation::AccessWindow::CheckValidPassword() {
  if (passwordInput_) CheckValidPassword(passwordInput_->text());
}

void HiddenInformation::AccessWindow::CheckValidPassword(const std::string& content) {
  // Without a listener or any text the check ends before PanelSettings is asked, so leaving the
  // empty field does not reach the PIN check.
  if (OnSuccses.Count() == 0 || content.empty()) return;
  if (!PanelSettings::TryPin(content, targetValue)) return;
  const std::string arg = succsesArg_;
  if (destroyWindowOnSuccses) DestroyWindow();
  OnSuccses.Invoke(arg);
}

void HiddenInformation::AccessWindow::DestroyWindow() {
  if (!baseTran) return;
  // The canvas is the parent of the base object. Destroying it takes the whole window along,
  // including a WindowHolder on it, which owns this object.
  if (engine::Transform* canvas = baseTran->parent()) engine::World::Destroy(&canvas->gameObject());
}

void HiddenInformation::AccessWindow::LoadFirstScene() {
  AdsManager::ResetLastInterstitialTime();
  engine::SceneManager::LoadScene(succsesArg_);
}

}  // namespace QEV
