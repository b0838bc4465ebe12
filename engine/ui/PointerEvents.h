#pragma once
// Pointer events on scene objects. The event system (or a test) hands an
// event to an object; every active and enabled component of it that handles
// that event hears it, in component order. The event system looks for the
// handler from the object under the pointer up through its parents, so a
// button's child graphic presses the button.
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/objects/Lifecycle.h"
#include "engine/objects/SceneObject.h"

namespace engine {

// What the pointer is over: an object and the point it was hit at.
struct RaycastResult {
  Ref<SceneObject> gameObject;
  // For UI the screen point; for scene objects the world point.
  Vector3 worldPosition;
  Vector2 screenPosition;
  bool isValid() const { return gameObject.alive(); }
};

// What is known of the pointer during one press.
struct PointerEventData {
  int pointerId = 0;
  // Screen position now, where the press began, and the move since the
  // frame before.
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  // Clicks in a quick series: 2 for a double click.
  int clickCount = 1;
  // A drag has begun (its begin handler has heard it).
  bool dragging = false;
  // A release over the pressed object still counts as a click.
  bool eligibleForClick = false;
  // What is under the pointer now, and what was under it at the press.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object that took the press (it hears the release and the click) and
  // the one that takes the drag.
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> pointerDrag;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Implemented by components that react to a click on their object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class PointerEvents {
 public:
  PointerEvents() = delete;

  // Delivers a click to the handlers of `target`; gives whether any heard it.
  // A throwing handler is logged and the others still hear the click.
  static bool ExecuteClick(SceneObject& target, PointerEventData& eventData);
  static bool ExecuteClick(SceneObject& target) {
    PointerEventData data;
    return ExecuteClick(target, data);
  }

  // Whether an active and enabled component of the object handles H.
  template <class H>
  static bool Handles(const SceneObject& object) {
    for (const auto& ref : object.components())
      // The type test first: it is the cheapest and fails the most.
      if (Component* c = ref.get(); c && CachedCast<H>(c) && !c->destroying() && c->isActiveAndEnabled())
        return true;
    return false;
  }

  // The object itself or its nearest parent that handles H, or null.
  template <class H>
  static SceneObject* FindHandler(SceneObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
      if (Handles<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
  }

  // Calls `call(handler)` on every active and enabled H of the object; gives
  // whether any heard it. Handlers may add, remove or destroy components.
  template <class H, class Call>
  static bool Execute(SceneObject& target, Call call) {
    if (!target.activeInHierarchy()) return false;
    const std::vector<Ref<Component>> components = target.components();
    bool handled = false;
    for (const auto& ref : components) {
      Component* component = ref.get();
      if (!component || component->destroying() || !component->isActiveAndEnabled()) continue;
      auto* handler = CachedCast<H>(component);
      if (!handler) continue;
      handled = true;
      Lifecycle::Guard([&] { call(*handler); });
    }
    return handled;
  }
};

}  // namespace engine
