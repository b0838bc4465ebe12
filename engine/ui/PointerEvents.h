#pragma once
// Pointer clicks on scene objects. The event system (or a test) hands a click
// to an object; every active and enabled component of it that handles clicks
// hears it, in component order.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// What is known of the pointer at a click.
struct PointerEventData {
  int pointerId = 0;
  // Screen position at the release, and where the press began.
  Vector2 position;
  Vector2 pressPosition;
  // Clicks in a quick series: 2 for a double click.
  int clickCount = 1;
};

// Implemented by components that react to a click on their object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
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
};

}  // namespace engine
