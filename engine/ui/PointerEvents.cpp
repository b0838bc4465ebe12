#include "engine/ui/PointerEvents.h"

#include <vector>

#include "engine/objects/Lifecycle.h"
#include "engine/objects/SceneObject.h"

namespace engine {

bool PointerEvents::ExecuteClick(SceneObject& target, PointerEventData& eventData) {
  if (!target.activeInHierarchy()) return false;
  // A snapshot by handle: handlers may add, remove or destroy components.
  const std::vector<Ref<Component>> components = target.components();
  bool handled = false;
  for (const auto& ref : components) {
    Component* component = ref.get();
    if (!component || component->destroying() || !component->isActiveAndEnabled()) continue;
    auto* handler = dynamic_cast<IPointerClickHandler*>(component);
    if (!handler) continue;
    handled = true;
    Lifecycle::Guard([&] { handler->OnPointerClick(eventData); });
  }
  return handled;
}

}  // namespace engine
