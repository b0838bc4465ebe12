#include "engine/ui/PointerRaycast.h"

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

bool InRect(const Transform& t, Vector2 point) {
  const auto* rect = dynamic_cast<const RectTransform*>(&t);
  return rect && rect->worldRect().Contains(point);
}

bool TakesHit(const Graphic& g, Vector2 point) {
  if (g.destroying() || !g.isActiveAndEnabled() || !g.raycastTarget() || !InRect(g.transform(), point)) return false;
  for (const Transform* t = &g.transform(); t; t = t->parent()) {
    for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && !group->blocksRaycasts()) return false;
    for (Mask* mask : t->gameObject().GetComponents<Mask>())
      if (mask->enabled() && !InRect(*t, point)) return false;
  }
  return true;
}


}  // namespace

std::vector<RaycastResult> PointerRaycast::UI(Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  const std::vector<Canvas*> canvases = UIDrawOrder::Canvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    Canvas* canvas = *c;
    if (canvas->renderMode() == RenderMode::WorldSpace) continue;
    auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
    const std::vector<Graphic*> graphics = UIDrawOrder::Graphics(*canvas);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
      if (TakesHit(**g, screenPoint))
        out.push_back({Ref<SceneObject>(&(*g)->gameObject()), Vector3(screenPoint), screenPoint});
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
  for (Component* c : World::AllComponents()) {
    auto* raycaster = dynamic_cast<Physics2DRaycaster*>(c);
    if (!raycaster || raycaster->destroying() || !raycaster->isActiveAndEnabled()) continue;
    auto* camera = raycaster->GetComponent<Camera>();
    if (!camera || !camera->isActiveAndEnabled()) continue;
    for (RaycastResult& hit : Scene(screenPoint, *camera, raycaster->eventMask())) out.push_back(std::move(hit));
  }
  return out;
}

}  // namespace engine
