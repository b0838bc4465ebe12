#pragma once
// Component searches of the map that must work before the map canvas is
// shown: "active" means active itself below the searched object, whatever
// that object and the parents above it are.
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"

namespace QEV::MapTree {

// The components of type T on `root` and its descendants whose objects are
// active themselves, under parents active themselves (up to `root`, whose own
// flag is not asked), depth first: in hierarchy order.
template <class T>
std::vector<T*> ActiveComponentsUnder(const engine::SceneObject& root) {
  std::vector<T*> found;
  auto walk = [&found, &root](auto& self, const engine::SceneObject& object) -> void {
    if (&object != &root && !object.activeSelf()) return;
    for (T* component : object.GetComponents<T>()) found.push_back(component);
    const engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) self(self, transform.GetChild(i)->gameObject());
  };
  walk(walk, root);
  return found;
}

}  // namespace QEV::MapTree
