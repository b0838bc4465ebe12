#pragma once
// What lies under a screen point, topmost first, for the event system and
// for the pointer's events on colliders. UI comes first: the graphics of
// canvases with a graphic raycaster that take pointer hits (raycast target
// on, inside every mask above them, under no canvas group that lets hits
// through), in reverse drawing order (UiDrawOrder.h). Then scene objects with
// 2D colliders, as each camera with a 2D raycaster sees them. A hit on a UI
// graphic therefore stops the pointer from reaching anything behind it.
// World-space canvases take no pointer hits.
#include <cstdint>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {

class Camera;

// On a camera: scene objects with 2D colliders take pointer events.
class Physics2DRaycaster final : public Component {
 public:
  // Layers whose colliders are hit.
  int32_t eventMask() const { return eventMask_; }
  void SetEventMask(int32_t mask) { eventMask_ = mask; }

 private:
  int32_t eventMask_ = Physics2D::kDefaultRaycastLayers;
};

class PointerRaycast {
 public:
  PointerRaycast() = delete;

  // UI graphics under the point, topmost first, from the kept drawing
  // order (UiDrawList): only the items near the point are tested.
  static std::vector<RaycastResult> UI(Vector2 screenPoint);
  // The object of the first of those, or null: what stops the pointer.
  static SceneObject* TopUI(Vector2 screenPoint);
  // The same as UI() over a given list in drawing order, every item tested.
  static std::vector<RaycastResult> UI(Vector2 screenPoint, const std::vector<UiDrawItem>& items);
  // Scene colliders under the point as the camera sees it, topmost first.
  static std::vector<RaycastResult> Scene(Vector2 screenPoint, const Camera& camera, int32_t layerMask);
  // Everything the event system sees: UI first, then scene objects through
  // each active 2D raycaster's camera.
  static std::vector<RaycastResult> All(Vector2 screenPoint);
};

}  // namespace engine
