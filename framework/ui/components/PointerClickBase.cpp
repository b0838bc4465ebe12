/*
 * Turns a pointer click on an object into a call of the virtual Click, which PointerClickHandler
 * passes on to its listeners.
 */
#include "framework/ui/components/PointerClickBase.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "foundation/utils/Utils.h"

namespace QEV {

void PointerClickBase::Awake() { selectable = GetComponent<engine::Selectable>(); }

void PointerClickBase::OnPointerClick(engine::PointerEventData& eventData) {
  // An object without a selectable lets the click through. Code that calls Click directly skips
  // this check.
  if (selectable && !selectable->interactable()) return;
  Click(&eventData);
}

PointerClickHandler& PointerClickHandler::OnClick(Listener action) {
  click += std::move(action);
  return *this;
}

void PointerClickHandler::Click(const engine::PointerEventData* eventData) {
  try {
    click.Invoke(eventData);
  } catch (const std::exception& e) {
    Utils::LogException(e, "PointerClickHandler");
  } catch (...) {
    engine::Log::Error("PointerClickHandler a listener failed with an unknown exception");
  }
}

}  // namespace QEV
