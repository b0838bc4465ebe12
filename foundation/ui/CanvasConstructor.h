#pragma once
// Builds UI objects in code, without templates: a screen canvas, a stretched
// base panel, objects placed by anchors, layout rows and columns, texts,
// buttons, two-colour sliding toggles, a vertical scroll view and an input
// field. The service canvas is made with it, and the developer panel's
// windows derive from it to build their layout.
//
// Anchors are four numbers (anchor minimum x, y, anchor maximum x, y); a
// placement rectangle (x, y, width, height) gives the anchored position and
// the size difference to the anchors.
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/objects/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace QEV {

class CanvasConstructor {
 public:
  // The look and change event of a toggle made by AddToggle: a flag that
  // slides between a green left half and a red right half.
  class ChangeToggle {
   public:
    using Listener = engine::Delegate<void(ChangeToggle*, bool)>;

    engine::Ref<engine::Image> background;  // the sliding flag
    engine::Ref<engine::Text> label;

    // Moves and tints the flag for the value, then tells the listeners.
    void OnChange(bool isOn);

   private:
    friend class CanvasConstructor;
    // Touched on the main thread only, so adding and removing need no lock.
    engine::Event<ChangeToggle*, bool> OnChangeEvent;
  };

  // The base panel `nameObj`, stretched over `canvasRect`.
  CanvasConstructor(const std::string& nameObj, engine::RectTransform* canvasRect);
  virtual ~CanvasConstructor() = default;

  engine::Ref<engine::SceneObject> baseObject;
  engine::Ref<engine::RectTransform> baseTran;

  // A root object with a canvas in `renderMode`, a scaler that scales with
  // the screen size in the expand mode, and a raycaster.
  static engine::Canvas* CreateCanvas(const std::string& nameObj, engine::RenderMode renderMode,
                                      engine::RectTransform*& rectTransform);
  // The same with a sorting order; gives the canvas's rectangle.
  static engine::RectTransform* CreateCanvas(const std::string& nameObj, engine::RenderMode renderMode,
                                             int sortingOrder);

  // A UI object under `parent`, keeping its local values.
  static engine::SceneObject* AddObject(const std::string& name, engine::Transform* parent,
                                        engine::RectTransform*& rectTran);
  // The same, placed: pivot, anchor minimum, anchor maximum, anchored position
  // and size delta, set in that order.
  static engine::SceneObject* AddObject(const std::string& name, engine::Transform* parent,
                                        engine::RectTransform*& rectTran, engine::Vector4 anchor, engine::Rect rect,
                                        float pivotX = 0.5f, float pivotY = 0.5f);
  static engine::SceneObject* AddObject(const std::string& name, engine::Transform* parent, engine::Vector4 anchor,
                                        engine::Rect rect, float pivotX = 0.5f, float pivotY = 0.5f);

  // "Horizontal" / "Vertical" under `parent`: a layout group of spacing 7
  // with a margin of 3 on every side.
  static engine::RectTransform* AddHorizontal(engine::Transform* parent);
  static engine::RectTransform* AddVertical(engine::Transform* parent);

  // A text between two anchors, `height` units taller than they span.
  static engine::Text* AddText(engine::Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                               float height = 0);
  // "Text" placed by AddObject: the built-in font, best fit, opaque black,
  // centred.
  static engine::Text* AddText(engine::Transform* parent, engine::Vector4 anchor, engine::Rect rect,
                               float pivotX = 0.5f, float pivotY = 0.5f);

  // "Button": a half-transparent white image with `label` over it; `onClick`
  // is added to its click listeners.
  static engine::Button* AddButton(engine::Transform* parent, const std::string& label, engine::Action onClick);
  // "Toggle" with a sliding "Flag" and `label`, set to `isOn`. `onChange`
  // hears later changes only, not the one that shows the first value.
  static engine::Toggle* AddToggle(engine::Transform* parent, const std::string& label, bool isOn,
                                   ChangeToggle::Listener onChange);
  // "RectView": a vertical scroll view clipped to itself, handed back as
  // `viewTran`. Gives its "Content", as wide as the view and
  // `contentHeight` tall from the view's top edge down.
  static engine::RectTransform* AddRectView(engine::Transform* parent, float contentHeight,
                                            engine::RectTransform*& viewTran);
  // "InputField": a plain image, no transition, and a plain-text label over
  // the whole field as its text component.
  static engine::InputField* AddInputField(engine::Transform* parent);

 private:
  static engine::RectTransform* AddLayout(engine::Transform* parent, const std::string& name, bool horizontal);

  // Loaded at the first text and kept.
  static engine::Ref<engine::Font> defaultFont;
};

}  // namespace QEV
