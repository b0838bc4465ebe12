#include "engine/ui/PointerRaycast.h"

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {

std::vector<RaycastResult> PointerRaycast::UI(Vector2 screenPoint) { return UI(screenPoint, UiDrawOrder::Collect()); }

std::vector<RaycastResult> PointerRaycast::UI(Vector2 screenPoint, const std::vector<UiDrawItem>& items) {
  std::vector<RaycastResult> out;
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (item->canvas->renderMode() == RenderMode::WorldSpace || !item->graphic->raycastTarget() ||
        !item->blocksRaycasts || !item->rect.Contains(screenPoint) ||
        (item->clipped && !item->clip.Contains(screenPoint)))
      continue;
    auto* raycaster = item->canvas->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
    out.push_back({Ref<SceneObject>(&item->graphic->gameObject()), Vector3(screenPoint), screenPoint});
  }
  return out;
}

std::vector<RaycastResult> PointerRaycast::Scene(Vector2 screenPoint, const Camera& camera, int32_t layerMask) {
  std::vector<RaycastResult> out;
  const Vector3 world = camera.ScreenToWorldPoint(screenPoint);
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
    for (RaycastResult& hit : Scene(screenPoint, *camera, raycaster->eventMask())) out.push_back(std::move(hit));
  }
  return out;
}

}  // namespace engine
