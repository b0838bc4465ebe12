/*
 * Turns the pointer's state into mouse calls on one scene object. The press picks the object and
 * pressed() remembers it between frames, so drag and release go to it wherever the pointer has
 * moved.
 */
#include "engine/ui/MouseEvents.h"

#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerRaycast.h"

namespace engine {
namespace {

Ref<SceneObject>& pressed() {
  static Ref<SceneObject> object;
  return object;
}

SceneObject* ObjectUnder(Vector2 screenPoint) {
  Camera* camera = Camera::main();
  if (!camera) {
    auto all = Camera::allCameras();
    if (all.empty()) return nullptr;
    camera = all.front();
  }
  if (PointerRaycast::TopUI(screenPoint)) return nullptr;
  auto hits = PointerRaycast::Scene(screenPoint, *camera, Physics2D::kDefaultRaycastLayers);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

template <class Call>
void Send(SceneObject* target, Call call) {
  if (target) PointerEvents::Execute<IMouseHandler>(*target, call);
}

}  // namespace

void MouseEvents::Process() {
  if (Pointer::pressedThisFrame()) {
    pressed() = Ref<SceneObject>(ObjectUnder(Pointer::pressPosition()));
    Send(pressed().get(), [](IMouseHandler& h) { h.OnMouseDown(); });
  } else if (Pointer::held()) {
    Send(pressed().get(), [](IMouseHandler& h) { h.OnMouseDrag(); });
  }
  // Tested separately from the press, so a press and release within one frame deliver both calls.
  // The target is cleared before OnMouseUp runs, so the handler already finds no press in
  // progress.
  if (Pointer::releasedThisFrame()) {
    Ref<SceneObject> target = pressed();
    pressed().reset();
    Send(target.get(), [](IMouseHandler& h) { h.OnMouseUp(); });
  }
}

}  // namespace engine
