/*
 * Turns the pointer's state on each frame into down, drag, up and click calls on scene objects.
 * ProcessPointer runs as a frame listener and drives one shared press through Begin, Track and
 * End, in that order, all of which can happen in a single frame. Handlers may destroy objects or
 * change state while they run, so targets are kept as Refs and looked up again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/ui/MouseEvents.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerRaycast.h"

namespace engine {
namespace {

// Enabled event systems in the order they were enabled.
std::vector<Ref<EventSystem>>& enabledSystems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// The press under way, from the pointer going down to its release.
struct Press {
  bool active = false;
  PointerEventData data;
};

Press& press() {
  static Press p;
  return p;
}

RaycastResult TopHit(Vector2 screenPoint) {
  auto hits = PointerRaycast::All(screenPoint);
  return hits.empty() ? RaycastResult{} : hits.front();
}

void Begin(Vector2 at) {
  Press& p = press();
  // Starts from a blank press so that no drag or target of the last one carries over.
  p = Press{};
  p.active = true;
  PointerEventData& data = p.data;
  data.position = data.pressPosition = at;
  data.eligibleForClick = true;
  data.pointerCurrentRaycast = data.pointerPressRaycast = TopHit(at);
  SceneObject* target = data.pointerCurrentRaycast.gameObject.get();
  const Ref<SceneObject> down(PointerEvents::FindHandler<IPointerDownHandler>(target));
  if (down) PointerEvents::Execute<IPointerDownHandler>(*down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // The handlers may have destroyed what was under the pointer.
  target = data.pointerCurrentRaycast.gameObject.get();
  // The object that took the down event owns the press; failing that, the nearest click handler
  // does, so that End can match the release to it.
  data.pointerPress = down ? down : Ref<SceneObject>(PointerEvents::FindHandler<IPointerClickHandler>(target));
  data.pointerDrag = Ref<SceneObject>(PointerEvents::FindHandler<IDragHandler>(target));
}

void Track(Vector2 at, int threshold) {
  PointerEventData& data = press().data;
  data.delta = at - data.position;
  data.position = at;
  SceneObject* drag = data.pointerDrag.get();
  if (!drag) return;
  // Measured from the press position, not the last step, so slow movement adds up. Once the drag
  // starts, the press can no longer become a click.
  if (!data.dragging && (at - data.pressPosition).magnitude() >= static_cast<float>(threshold)) {
    data.dragging = true;
    data.eligibleForClick = false;
    PointerEvents::Execute<IBeginDragHandler>(*drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  // Looked up again because OnBeginDrag may have destroyed the object.
  drag = data.pointerDrag.get();
  if (data.dragging && drag && data.delta != Vector2{})
    PointerEvents::Execute<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void End(Vector2 at) {
  Press& p = press();
  PointerEventData data = p.data;  // handlers may start the next press's state
  p.active = false;
  data.position = at;
  data.pointerCurrentRaycast = TopHit(at);
  if (SceneObject* pressed = data.pointerPress.get())
    PointerEvents::Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  SceneObject* clicked = PointerEvents::FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.get());
  // A click needs the release to find the same object that owns the press.
  if (clicked && data.eligibleForClick && data.pointerPress == Ref<SceneObject>(clicked))
    PointerEvents::ExecuteClick(*clicked, data);
  if (SceneObject* drag = data.pointerDrag.get(); drag && data.dragging)
    PointerEvents::Execute<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void ProcessPointer() {
  MouseEvents::Process();
  EventSystem* system = EventSystem::current();
  if (!system) {
    // Without an event system the press is dropped, and no up, click or end-drag call follows.
    press().active = false;
    return;
  }
  const int threshold = system->pixelDragThreshold();
  if (Pointer::pressedThisFrame()) Begin(Pointer::pressPosition());
  if (!press().active) return;
  // Runs before End, so movement in the release frame can still start a drag and rule out the
  // click.
  if (Pointer::position() != press().data.position) Track(Pointer::position(), threshold);
  if (Pointer::releasedThisFrame()) End(Pointer::position());
}

// The pointer's frame listener, from the start of the process on.
[[maybe_unused]] const int kListener = Pointer::AddFrameListener(&ProcessPointer);

}  // namespace

EventSystem* EventSystem::current() {
  auto& systems = enabledSystems();
  // Clears out systems that were destroyed, so the front entry is the earliest enabled one still
  // alive.
  std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s; });
  return systems.empty() ? nullptr : systems.front().get();
}

void EventSystem::OnEnable() { enabledSystems().emplace_back(this); }

void EventSystem::OnDisable() {
  std::erase(enabledSystems(), Ref<EventSystem>(this));
}

}  // namespace engine
