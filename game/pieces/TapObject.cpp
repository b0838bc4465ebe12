/*
 * Passes a press on to the listeners, and does nothing without any.
 */
#include "game/pieces/TapObject.h"

#include "foundation/utils/Utils.h"

namespace QEV {

void TapObject::OnMouseDown() {
  if (!OnEnd) return;
  try {
    OnEnd.Invoke();
  } catch (const std::exception& e) {
    Utils::LogException(e, "TapObject: OnEnd Error:");
  }
}

}  // namespace QEV
