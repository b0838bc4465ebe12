#pragma once
// The persistent service object "ServiceContainer" (kept across scenes, with
// the UI event system as its child) and the overlay canvas "ServiceCanvas"
// above everything the scenes draw. Both come back if something destroys them.
#include "engine/objects/SceneObject.h"
#include "engine/resources/Resources.h"

namespace QEV {

class ServiceContainer {
 public:
  static inline engine::Ref<engine::SceneObject> container;
  static inline engine::Ref<engine::RectTransform> canvas_container;

  static void CheckContainer();
  static engine::SceneObject* gameObject();
  template <class T>
  static T* AddComponent() {
    CheckContainer();
    return container->AddComponent<T>();
  }
  // A template instance under the service object.
  static engine::SceneObject* Instantiate(const engine::Template& templ);
  static void CheckCanvas();
  // A template instance under the service canvas; `first` puts it beneath
  // every later UI service.
  static engine::SceneObject* InstantiateUI(const engine::Template& templ, bool first = false);
};

}  // namespace QEV
