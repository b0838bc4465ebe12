/*
 * Moves components between active and inactive and runs their hooks, with awoken_, enableCalled_
 * and started_ recording what has run. Activate and Deactivate settle one component; Refresh
 * applies them across a subtree. Each flag changes before its hook is called, so code re-entered
 * from the hook sees the new state.
 */
#include "engine/objects/Lifecycle.h"

#include "engine/core/Log.h"
#include "engine/objects/ComponentOrder.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

void Lifecycle::Activate(Component& c) {
  Ref<Component> ref(&c);
  if (c.destroying_ || !c.owner_->activeInHierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    ComponentOrder::MarkRunnableStale();
    Guard([&] { c.Awake(); });
  }
  // Awake may have destroyed, disabled or deactivated the component, so all is checked again. If
  // Awake switched it off and on, OnEnable has run already and enableCalled_ prevents a second
  // call.
  if (!ref || c.destroying_ || !c.enabled_ || c.enableCalled_ || !c.owner_->activeInHierarchy()) return;
  c.enableCalled_ = true;
  Guard([&] { c.OnEnable(); });
}

void Lifecycle::Deactivate(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Guard([&] { c.OnDisable(); });
}

std::vector<Ref<SceneObject>> Lifecycle::Subtree(SceneObject& root) {
  std::vector<Ref<SceneObject>> out{Ref<SceneObject>(&root)};
  // The list grows while it is walked, hence an index rather than iterators. A root with children
  // A and B, where A has child C, gives root, A, B, C.
  for (size_t i = 0; i < out.size(); ++i) {
    Transform& t = out[i]->transform();
    for (int k = 0; k < t.childCount(); ++k) out.emplace_back(&t.GetChild(k)->gameObject());
  }
  return out;
}

void Lifecycle::Refresh(SceneObject& root) {
  for (auto& object : Subtree(root)) {
    if (!object) continue;
    auto components = object->components_;  // hooks may add or remove
    const bool active = object->activeInHierarchy();
    for (auto& ref : components) {
      if (!ref || ref->destroying_) continue;
      if (active) {
        Activate(*ref);
      } else {
        Deactivate(*ref);
        // Routines end with their object's activity, enabled component or
        // not, and do not come back with it; their destructors run now.
        if (ref) RoutineScheduler::StopAll(ref->id());
      }
    }
  }
}

void Lifecycle::CallStart(Component& c) {
  c.started_ = true;
  Guard([&] { c.Start(); });
}
void Lifecycle::CallUpdate(Component& c) { Guard([&] { c.Update(); }); }
void Lifecycle::CallLateUpdate(Component& c) { Guard([&] { c.LateUpdate(); }); }
void Lifecycle::CallFixedUpdate(Component& c) { Guard([&] { c.FixedUpdate(); }); }
void Lifecycle::CallDestroy(Component& c) {
  // A component that never woke gets no OnDestroy.
  if (c.awoken_) Guard([&] { c.OnDestroy(); });
}

}  // namespace engine
