#include "framework/ui/OrderedSceneObject.h"

#include "engine/objects/SceneObject.h"
#include "foundation/utils/Utils.h"
#include "foundation/views/OrderedViewsManager.h"

namespace QEV {

void OrderedSceneObject::OnEnable() {
  if (!ignoreNext) OrderedViewsManager::AddView(this, order);
}

void OrderedSceneObject::OnDisable() {
  if (!ignoreNext) OrderedViewsManager::RemoveView(this);
}

void OrderedSceneObject::OnDestroy() { OrderedViewsManager::RemoveView(this); }

void OrderedSceneObject::OnVisibilityChanged(bool visible) {
  // Only the enable or disable that this SetActive causes is the manager's
  // own; later ones by other code register or unregister again.
  const bool wasIgnoring = ignoreNext;
  ignoreNext = true;
  gameObject().SetActive(visible);
  ignoreNext = wasIgnoring;
  try {
    if (visible) {
      OnShown.Invoke();
    } else {
      OnHide.Invoke();
    }
  } catch (const std::exception& e) {
    Utils::LogException(e, "OrderedSceneObject");
  }
}

}  // namespace QEV
