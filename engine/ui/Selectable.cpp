#include "engine/ui/Selectable.h"

#include "engine/objects/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // Asked of every button every frame: the components are walked in place.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const Ref<Component>& ref : t->gameObject().components())
      if (const auto* group = CachedCast<CanvasGroup>(ref.get());
          group && !group->destroying() && group->enabled() && !group->interactable())
        return false;
  return true;
}

}  // namespace engine
