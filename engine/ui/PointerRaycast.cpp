/*
 * Turns a screen point into a list of hits by walking the UI drawing list and the 2D colliders.
 * One shared test decides which drawn items take the pointer, so the full list and the top-object
 * query agree. Scene hits are appended after the UI ones, one camera at a time, with no sorting
 * across cameras.
 */
#include "engine/ui/PointerRaycast.h"

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {

namespace {

// Whether the item takes a pointer hit at a point its rectangle and clip hold.
bool TakesHit(const UiDrawItem& item) {
  return item.canvasTakesHits && item.blocksRaycasts && item.graphic->raycastTarget() &&
         item.canvas->renderMode() != RenderMode::WorldSpace;
}

RaycastResult HitOn(const UiDrawItem& item, Vector2 screenPoint) {
  return {Ref<SceneObject>(&item.graphic->gameObject()), Vector3(screenPoint), screenPoint};
}

}  // namespace

std::vector<RaycastResult> PointerRaycast::UI(Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  UiDrawList::Current().ForEachAt(screenPoint, [&](const UiDrawItem& item) {
    if (TakesHit(item)) out.push_back(HitOn(item, screenPoint));
    // Going on after a hit collects the graphics behind it too; TopUI returns false at its first
    // hit to end the walk.
    return true;
  });
  return out;
}

SceneObject* PointerRaycast::TopUI(Vector2 screenPoint) {
  SceneObject* top = nullptr;
  UiDrawList::Current().ForEachAt(screenPoint, [&](const UiDrawItem& item) {
    if (TakesHit(item)) top = &item.graphic->gameObject();
    return top == nullptr;
  });
  return top;
}

std::vector<RaycastResult> PointerRaycast::UI(Vector2 screenPoint, const std::vector<UiDrawItem>& items) {
  std::vector<RaycastResult> out;
  // The list is in drawing order, so its last item is the topmost and the walk runs backwards.
  for (auto item = items.rbegin(); item != items.rend(); ++item)
    if (item->Holds(screenPoint) && TakesHit(*item))
      out.push_back(HitOn(*item, screenPoint));
  return out;
}

std::vector<RaycastResult> PointerRaycast::Scene(Vector2 screenPoint, const Camera& camera, int32_t layerMask) {
  std::vector<RaycastResult> out;
  const Vector3 world = camera.ScreenToWorldPoint(screenPoint);
  // Each hit takes its depth from the collider, as the converted point is used only for x and y.
  for (Collider2D* c : Physics2D::OverlapPointAll({world.x, world.y}, layerMask))
    out.push_back({Ref<SceneObject>(&c->gameObject()), Vector3(world.x, world.y, c->transform().position().z),
                   screenPoint});
  return out;
}

std::vector<RaycastResult> PointerRaycast::All(Vector2 screenPoint) {
  std::vector<RaycastResult> out = UI(screenPoint);
  for (Physics2DRaycaster* raycaster : World::AllComponentsOf<Physics2DRaycaster>()) {
    if (raycaster->destroying() || !raycaster->isActiveAndEnabled()) continue;
    auto* camera = raycaster->GetComponent<Camera>();
    if (!camera || !camera->isActiveAndEnabled()) continue;
    // A collider that two cameras see is listed once for each.
    for (RaycastResult& hit : Scene(screenPoint, *camera, raycaster->eventMask())) out.push_back(std::move(hit));
  }
  return out;
}

}  // namespace engine
