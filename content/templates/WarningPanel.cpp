/*
 * Builds the warning panel in code and registers the builder as a template. The builder makes a
 * dimmed root, a box inside it and the box's parts, and stores each part in the linker component
 * on the root, through which other code reaches them. The animator sits on the root and scales the
 * box alone, so the dimming keeps its size. The parts are hidden last, once every reference has
 * been stored.
 */
#include <vector>

#include "content/templates/Templates.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ui/CanvasConstructor.h"
#include "framework/settings/LinkerWarningPanel.h"

namespace content::templates {
namespace {

using engine::Rect;
using engine::Vector4;
using QEV::CanvasConstructor;

// The zero offsets make the label fill its anchor area exactly. Best fit is turned off so that the
// given size is the size drawn, and raycasts are off so that a label never takes the tap meant for
// the control under it.
engine::Text* AddLabel(engine::Transform* parent, const char* name, Vector4 anchor, int size) {
  engine::Text* text = CanvasConstructor::AddText(parent, anchor, Rect{0, 0, 0, 0});
  text->gameObject().SetName(name);
  text->SetResizeTextForBestFit(false);
  text->SetFontSize(size);
  text->SetRaycastTarget(false);
  return text;
}

// The button is created without a click action; whoever shows the panel has to attach one. The
// anchors are fractions of the parent: in a box 600 units wide, 0.55 to 0.9 runs from 330 to 540.
// With a zero size delta the button fills that area.
engine::Button* AddPanelButton(engine::Transform* parent, const char* name, const char* label, Vector4 anchor) {
  engine::Button* button = CanvasConstructor::AddButton(parent, label, nullptr);
  button->gameObject().SetName(name);
  engine::RectTransform* rect = button->gameObject().rectTransform();
  rect->SetAnchorMin({anchor.x, anchor.y});
  rect->SetAnchorMax({anchor.z, anchor.w});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  return button;
}

// The box pops up when shown and shrinks away in the 0.5 s a closed panel
// stays on screen.
constexpr const char* kAnimations = R"({
  "clips": {
    "Idle": 0.1,
    "Show": {"length": 0.25, "loop": false, "curves": [
      {"path": "Panel", "property": "localScale.x", "keys": [[0, 0.8], [0.25, 1]]},
      {"path": "Panel", "property": "localScale.y", "keys": [[0, 0.8], [0.25, 1]]}]},
    "Hide": {"length": 0.5, "loop": false, "curves": [
      {"path": "Panel", "property": "localScale.x", "keys": [[0, 1], [0.5, 0]]},
      {"path": "Panel", "property": "localScale.y", "keys": [[0, 1], [0.5, 0]]}]}},
  "parameters": {"Show": "trigger", "Hide": "trigger"},
  "layers": [{"name": "Base Layer", "default": "Idle",
              "states": {"Idle": {"loop": true}, "Show": {}, "Hide": {}},
              "transitions": [{"from": "*", "to": "Show", "conditions": ["Show"]},
                              {"from": "*", "to": "Hide", "conditions": ["Hide"]}]}]})";

// A dimmed full-screen background that takes taps, with the message box in
// the middle. Every part but the box starts hidden; the setters show them.
void BuildWarningPanel(engine::SceneObject& root) {
  engine::RectTransform& rect = *root.rectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  root.AddComponent<engine::Image>()->SetColor(engine::Color{0, 0, 0, 0.6f});
  auto* warning = root.AddComponent<QEV::Linker::WarningPanel>();

  // AddObject fills this pointer with the new object's transform, which is the parent of all the
  // parts below.
  engine::RectTransform* box = nullptr;
  engine::SceneObject* panel =
      CanvasConstructor::AddObject("Panel", &rect, box, Vector4{0.2f, 0.2f, 0.8f, 0.8f}, Rect{0, 0, 0, 0});
  panel->AddComponent<engine::Image>()->SetColor(engine::Color{0.97f, 0.95f, 0.88f, 1});
  warning->panel = box;
  auto* animator = root.AddComponent<engine::Animator>();
  // Unscaled time keeps the box animating while the game is paused with a time scale of zero.
  animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  // The curves find the box by the path "Panel", the name it was given above. Renaming the object
  // without changing the paths would leave the animations without a target.
  animator->SetController(engine::AnimatorController::Parse("WarningPanel", kAnimations));
  warning->animator = engine::Ref<engine::Animator>(animator);

  warning->tigle_text = AddLabel(box, "Title", Vector4{0.05f, 0.8f, 0.95f, 0.95f}, 40);
  warning->warning_text = AddLabel(box, "Message", Vector4{0.05f, 0.45f, 0.95f, 0.8f}, 32);

  engine::RectTransform* pictureRect = nullptr;
  // The picture lies inside the message's band, 0.45 to 0.8 of the box height, and takes the
  // middle 30% of its width.
  engine::SceneObject* picture =
      CanvasConstructor::AddObject("Image", box, pictureRect, Vector4{0.35f, 0.45f, 0.65f, 0.8f}, Rect{0, 0, 0, 0});
  warning->image = picture->AddComponent<engine::Image>();

  engine::RectTransform* toggleRect = nullptr;
  engine::SceneObject* check =
      CanvasConstructor::AddObject("Toggle", box, toggleRect, Vector4{0.1f, 0.3f, 0.9f, 0.42f}, Rect{0, 0, 0, 0});
  check->AddComponent<engine::Image>()->SetColor(engine::Color{0.85f, 0.85f, 0.85f, 1});
  warning->toggle = check->AddComponent<engine::Toggle>();
  warning->toggle_text = AddLabel(toggleRect, "Label", Vector4{0, 0, 1, 1}, 28);

  engine::RectTransform* indicatorRect = nullptr;
  // The indicator shares the toggle's band, 0.3 to 0.42, so the two occupy the same place in the
  // box.
  engine::SceneObject* indicator = CanvasConstructor::AddObject("ProcessIndicator", box, indicatorRect,
                                                                Vector4{0.45f, 0.3f, 0.55f, 0.42f}, Rect{0, 0, 0, 0});
  auto* fill = indicator->AddComponent<engine::Image>();
  fill->SetType(engine::Image::Type::Filled);
  fill->SetRaycastTarget(false);
  warning->process_indicator = fill;

  warning->accept_button = AddPanelButton(box, "AcceptButton", "OK", Vector4{0.55f, 0.05f, 0.9f, 0.25f});
  warning->cancel_button = AddPanelButton(box, "CancelButton", "Cancel", Vector4{0.1f, 0.05f, 0.45f, 0.25f});

  for (engine::Component* part : std::vector<engine::Component*>{
           warning->tigle_text.get(), warning->warning_text.get(), warning->image.get(), warning->toggle.get(),
           warning->process_indicator.get(), warning->accept_button.get(), warning->cancel_button.get()}) {
    // The toggle's label is not in the list because it is a child of the toggle and disappears
    // with it. Hiding the objects rather than the components also stops them from taking taps.
    part->gameObject().SetActive(false);
  }
}

}  // namespace

void RegisterWarningPanel() { engine::Resources::RegisterTemplate({"WarningPanel", &BuildWarningPanel, true, true}); }

}  // namespace content::templates
