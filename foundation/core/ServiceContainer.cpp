/*
 * Builds the service object and its canvas on demand, with each method first checking the part it
 * needs. The canvas becomes a child of the service object, so that object is checked first, and
 * being a child also carries the canvas across scene loads.
 */
#include "foundation/core/ServiceContainer.h"

#include "engine/objects/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/ui/CanvasConstructor.h"

namespace QEV {

void ServiceContainer::CheckContainer() {
  if (container) return;
  engine::SceneObject* object = engine::SceneObject::Create("ServiceContainer");
  // Stored before the event system is built, so a CheckContainer call reached during the steps
  // below returns at once instead of making a second object.
  container = object;
  engine::World::DontDestroyOnLoad(object);
  engine::SceneObject* events = engine::SceneObject::Create("EventSystem");
  events->AddComponent<engine::EventSystem>();
  events->transform().SetParent(&object->transform(), false);
  events->AddComponent<engine::StandaloneInputModule>()->SetForceModuleActive(true);
}

engine::SceneObject* ServiceContainer::gameObject() {
  CheckContainer();
  return container.get();
}

engine::SceneObject* ServiceContainer::Instantiate(const engine::Template& templ) {
  CheckContainer();
  return engine::Resources::Instantiate(templ, &container->transform());
}

void ServiceContainer::CheckCanvas() {
  CheckContainer();
  // Tested apart from the container, so a canvas destroyed on its own is rebuilt under the
  // existing service object.
  if (canvas_container) return;
  engine::RectTransform* rect = nullptr;
  engine::Canvas* canvas =
      CanvasConstructor::CreateCanvas("ServiceCanvas", engine::RenderMode::ScreenSpaceOverlay, rect);
  canvas_container = rect;
  canvas->SetSortingOrder(32766);  // one below the engine's highest
  rect->SetParent(&container->transform(), false);
}

// Siblings draw in order, so the first one lies beneath the rest. A later call with `first` set
// goes beneath the earlier one.
engine::SceneObject* ServiceContainer::InstantiateUI(const engine::Template& templ, bool first) {
  CheckCanvas();
  engine::SceneObject* instance = engine::Resources::Instantiate(templ, canvas_container.get());
  // The builder placed the instance where the template puts it, so its
  // anchored position is the template's already.
  if (instance && first) instance->transform().SetAsFirstSibling();
  return instance;
}

}  // namespace QEV
