#pragma once
// The one place pointer input reaches the UI through, and its input module.
// Each frame, right after the pointer's state is set (Pointer.h), the current
// event system takes the topmost hit under the pointer (PointerRaycast.h) and
// sends, from the hit object up through its parents to the first that
// handles each (PointerEvents.h):
//  - at the press: pointer down; the object that took it (or, with no down
//    handler, the click handler) becomes the press target, and the drag
//    handler the drag target;
//  - once the pointer has moved the drag threshold from the press point:
//    begin drag, then a drag in every frame the pointer moves;
//  - at the release: pointer up to the press target, a click when the
//    release is over the same click handler and no drag began, end drag.
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"

namespace engine {

class EventSystem final : public Component {
 public:
  // The first enabled event system, in the order they were enabled, or null.
  static EventSystem* current();

  // Pixels the pointer must move from the press before a drag begins.
  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

  // The object that holds the UI focus, or null; code sets it.
  SceneObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(SceneObject* selected) { selected_ = Ref<SceneObject>(selected); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int pixelDragThreshold_ = 10;
  Ref<SceneObject> selected_;
};

class StandaloneInputModule final : public Component {
 public:
  // Runs even when no pointer or keyboard is present.
  bool forceModuleActive() const { return forceModuleActive_; }
  void SetForceModuleActive(bool force) { forceModuleActive_ = force; }

 private:
  bool forceModuleActive_ = false;
};

}  // namespace engine
