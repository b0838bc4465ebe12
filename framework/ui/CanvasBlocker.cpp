/*
 * Passes a component's enable, disable and click on to static events, so listeners need no
 * reference to the blocker itself.
 */
#include "framework/ui/CanvasBlocker.h"

#include "foundation/utils/Utils.h"

namespace QEV {

void CanvasBlocker::OnEnable() {
  Utils::Guarded("CanvasBlocker", [] { OnCanvasLocked.Invoke(true); });
}

void CanvasBlocker::OnDisable() {
  Utils::Guarded("CanvasBlocker", [] { OnCanvasLocked.Invoke(false); });
}

void CanvasBlocker::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  Utils::Guarded("CanvasBlocker", [] { OnClick.Invoke(); });
}

}  // namespace QEV
