#pragma once
// Calls the lifecycle hooks of components, each guarded so that a throwing
// hook is logged and the caller goes on.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;

class Lifecycle {
 public:
  // The component was attached, enabled, or its object became active.
  static void Activate(Component& component);
  // The component was disabled or its object became inactive.
  static void Deactivate(Component& component);
  // After the active state of `root` (or its place in the tree) changed:
  // brings every component below it in line with its object's state; the
  // routines of components whose object is now inactive stop.
  static void Refresh(SceneObject& root);
  static void CallStart(Component& component);
  static void CallUpdate(Component& component);
  static void CallLateUpdate(Component& component);
  static void CallFixedUpdate(Component& component);
  static void CallDestroy(Component& component);
  // The object and every descendant, depth first, as handles.
  static std::vector<Ref<SceneObject>> Subtree(SceneObject& root);

  template <class F>
  static void Guard(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      Log::Exception(e);
    } catch (...) {
      Log::Error("A component call failed with an unknown exception");
    }
  }
};

}  // namespace engine
