/*
 * Delivers clicks through Execute, handing every handler the same event data by reference.
 */
#include "engine/ui/PointerEvents.h"

namespace engine {

bool PointerEvents::ExecuteClick(SceneObject& target, PointerEventData& eventData) {
  return Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(eventData); });
}

}  // namespace engine
