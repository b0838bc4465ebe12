/*
 * Assembles UI hierarchies from code, with AddObject as the common base: it creates one object and
 * hangs it under a parent, and the widget builders then add components and child objects to it.
 * Captions go through AddText, stretched over the widget by anchors 0 to 1. Buttons, toggles,
 * input fields and scroll views come back without anchors or a size set, so the caller places
 * them. The builders share one piece of state, the default font, which the first text loads.
 */
#include "foundation/ui/CanvasConstructor.h"

#include <memory>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace QEV {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector4;

engine::Ref<engine::Font> CanvasConstructor::defaultFont;

void CanvasConstructor::ChangeToggle::OnChange(bool isOn) {
  // Without a flag image only the drawing is skipped; the listeners are still told.
  if (background) {
    RectTransform& flag = *background->gameObject().rectTransform();
    if (isOn) {
      // The flag moves through its anchors alone: on spans x from 0 to 0.5, off from 0.5 to 1.
      // This fills exactly one half only while the flag's size delta is zero, as AddToggle sets
      // it.
      flag.SetAnchorMin({0, 0});
      flag.SetAnchorMax({0.5f, 1});
      background->SetColor(Color32{150, 220, 160, 255});
    } else {
      flag.SetAnchorMin({0.5f, 0});
      flag.SetAnchorMax({1, 1});
      background->SetColor(Color32{215, 160, 160, 255});
    }
  }
  if (OnChangeEvent) OnChangeEvent.Invoke(this, isOn);
}

CanvasConstructor::CanvasConstructor(const std::string& nameObj, RectTransform* canvasRect) {
  RectTransform* rect = nullptr;
  baseObject = AddObject(nameObj, canvasRect, rect);
  baseTran = rect;
  // The size delta is added to the anchor span, so zero with anchors from 0 to 1 gives the
  // parent's own size: 800 x 600 under an 800 x 600 canvas.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
}

engine::Canvas* CanvasConstructor::CreateCanvas(const std::string& nameObj, engine::RenderMode renderMode,
                                                RectTransform*& rectTransform) {
  SceneObject* object = SceneObject::CreateUI(nameObj);
  rectTransform = object->rectTransform();
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(renderMode);
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  object->AddComponent<engine::GraphicRaycaster>();
  return canvas;
}

RectTransform* CanvasConstructor::CreateCanvas(const std::string& nameObj, engine::RenderMode renderMode,
                                               int sortingOrder) {
  RectTransform* rect = nullptr;
  // The third argument selects the overload: a RectTransform pointer variable goes to the function
  // above, an int would come back to this one.
  CreateCanvas(nameObj, renderMode, rect)->SetSortingOrder(sortingOrder);
  return rect;
}

SceneObject* CanvasConstructor::AddObject(const std::string& name, Transform* parent, RectTransform*& rectTran) {
  SceneObject* object = SceneObject::CreateUI(name);
  rectTran = object->rectTransform();
  rectTran->SetParent(parent, false);
  return object;
}

// For example, anchor {0, 1, 1, 1}, rect {0, 0, 0, 40} and pivotY 1 give a bar as wide as the
// parent and 40 units tall, hanging from its top edge. With the default pivotY of 0.5, half of the
// bar would stand above that edge.
SceneObject* CanvasConstructor::AddObject(const std::string& name, Transform* parent, RectTransform*& rectTran,
                                          Vector4 anchor, Rect rect, float pivotX, float pivotY) {
  SceneObject* object = AddObject(name, parent, rectTran);
  rectTran->SetPivot({pivotX, pivotY});
  rectTran->SetAnchorMin({anchor.x, anchor.y});
  rectTran->SetAnchorMax({anchor.z, anchor.w});
  rectTran->SetAnchoredPosition({rect.x, rect.y});
  rectTran->SetSizeDelta({rect.width, rect.height});
  return object;
}

SceneObject* CanvasConstructor::AddObject(const std::string& name, Transform* parent, Vector4 anchor, Rect rect,
                                          float pivotX, float pivotY) {
  RectTransform* unused = nullptr;
  return AddObject(name, parent, unused, anchor, rect, pivotX, pivotY);
}

RectTransform* CanvasConstructor::AddLayout(Transform* parent, const std::string& name, bool horizontal) {
  RectTransform* rect = nullptr;
  SceneObject* object = AddObject(name, parent, rect);
  // The two group types are different pointer types, so one branch is cast to the shared base to
  // give the conditional expression a common type.
  engine::LayoutGroup* group = horizontal ? static_cast<engine::LayoutGroup*>(
                                                object->AddComponent<engine::HorizontalLayoutGroup>())
                                          : object->AddComponent<engine::VerticalLayoutGroup>();
  group->SetSpacing(7);
  group->SetPadding({3, 3, 3, 3});
  return rect;
}

RectTransform* CanvasConstructor::AddHorizontal(Transform* parent) { return AddLayout(parent, "Horizontal", true); }
RectTransform* CanvasConstructor::AddVertical(Transform* parent) { return AddLayout(parent, "Vertical", false); }

// When both anchors have the same y, the span has no height and `height` is the whole height: y
// 0.5 to 0.5 with 40 gives a strip 40 units tall around the parent's middle. The width comes from
// the anchors alone.
engine::Text* CanvasConstructor::AddText(Transform* parent, Vector2 anchorMin, Vector2 anchorMax, float height) {
  return AddText(parent, Vector4{anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y}, Rect{0, 0, 0, height}, 0.5f,
                 0.5f);
}

engine::Text* CanvasConstructor::AddText(Transform* parent, Vector4 anchor, Rect rect, float pivotX, float pivotY) {
  SceneObject* object = AddObject("Text", parent, anchor, rect, pivotX, pivotY);
  auto* text = object->AddComponent<engine::Text>();
  // Tested on each call, so the font is loaded again should the shared reference be empty. It is
  // filled without a lock, so texts have to be created on one thread.
  if (!defaultFont) defaultFont = engine::Font::Builtin("Arial.ttf");
  text->SetFont(defaultFont);
  text->SetResizeTextForBestFit(true);
  text->SetColor(Color::black());
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  return text;
}

engine::Button* CanvasConstructor::AddButton(Transform* parent, const std::string& label, engine::Action onClick) {
  RectTransform* rect = nullptr;
  SceneObject* object = AddObject("Button", parent, rect);
  object->AddComponent<engine::Image>()->SetColor(Color32{255, 255, 255, 175});
  auto* button = object->AddComponent<engine::Button>();
  // The label is a child stretched over the button, so it follows whatever size the caller gives
  // the button later.
  AddText(rect, Vector2{0, 0}, Vector2{1, 1})->SetText(label);
  button->onClick.Add(std::move(onClick));
  return button;
}

engine::Toggle* CanvasConstructor::AddToggle(Transform* parent, const std::string& label, bool isOn,
                                             ChangeToggle::Listener onChange) {
  RectTransform* rect = nullptr;
  SceneObject* object = AddObject("Toggle", parent, rect);
  object->AddComponent<engine::Image>()->SetColor(Color{0.8f, 0.8f, 0.8f, 1});
  auto* toggle = object->AddComponent<engine::Toggle>();
  // The built-in transition is off so that the flag's colour comes from ChangeToggle::OnChange
  // alone.
  toggle->SetTransition(engine::Selectable::Transition::None);

  RectTransform* flagRect = nullptr;
  // Created before the label, because siblings are drawn in order and the text has to stay on top
  // of the flag.
  SceneObject* flag = AddObject("Flag", rect, flagRect);
  flagRect->SetSizeDelta({0, 0});
  auto* flagImage = flag->AddComponent<engine::Image>();
  toggle->SetTargetGraphic(engine::Ref<engine::Graphic>(flagImage));

  // The toggle's listener keeps the state object alive as long as the toggle.
  auto state = std::make_shared<ChangeToggle>();
  state->background = flagImage;
  state->label = AddText(rect, Vector2{0, 0}, Vector2{1, 1});
  state->label->SetText(label);

  // Set before the listener is added, so a change raised here does not reach `state`; the direct
  // OnChange call below paints the first value whether or not one was raised. Later changes run
  // from onValueChanged through state->OnChange, which redraws the flag, and then to `onChange`.
  toggle->SetIsOn(isOn);
  toggle->onValueChanged.Add([state](bool on) { state->OnChange(on); });
  state->OnChange(isOn);  // shows the first value before anyone listens
  state->OnChangeEvent.Add(std::move(onChange));
  return toggle;
}

// The view gets only a parent and a pivot here; its anchors and size are left to the caller,
// through `viewTran`.
RectTransform* CanvasConstructor::AddRectView(Transform* parent, float contentHeight, RectTransform*& viewTran) {
  SceneObject* view = AddObject("RectView", parent, viewTran);
  viewTran->SetPivot({0.5f, 1});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  // The view is its own viewport, so the scroll logic, the background and the mask sit on one
  // object and the content is its direct child.
  scroll->SetViewport(viewTran);
  // The Mask takes its clipping shape from this Image, so the Image has to stay even if the
  // background tint is not wanted.
  view->AddComponent<engine::Image>()->SetColor(Color{0.8f, 0.8f, 0.8f, 0.3f});
  view->AddComponent<engine::Mask>();

  RectTransform* content = nullptr;
  AddObject("Content", viewTran, content);
  // With the pivot on the top edge, a later change of height extends the content downwards and
  // leaves its top in place.
  content->SetPivot({0.5f, 1});
  // Both y anchors are 1, so the span has no height and `contentHeight` is the full height; the x
  // anchors run from 0 to 1, so a width of 0 means the view's width.
  content->SetSizeDelta({0, contentHeight});
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  scroll->SetContent(content);
  return content;
}

engine::InputField* CanvasConstructor::AddInputField(Transform* parent) {
  RectTransform* rect = nullptr;
  SceneObject* object = AddObject("InputField", parent, rect);
  object->AddComponent<engine::Image>();
  auto* field = object->AddComponent<engine::InputField>();
  field->SetTransition(engine::Selectable::Transition::None);
  engine::Text* text = AddText(rect, Vector2{0, 0}, Vector2{1, 1});
  // Typed markup has to appear as the characters entered, not change the look of the text.
  text->SetSupportRichText(false);
  // The field shows its contents through this Text, so the two have to be linked before the field
  // is handed out.
  field->SetTextComponent(text);
  return field;
}

}  // namespace QEV
