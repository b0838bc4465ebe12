#pragma once
// A control that raises its click event when tapped.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // A tap: raises onClick when active, enabled and interactable.
  void Press();
  // A click from the event system is a tap.
  void OnPointerClick(PointerEventData& /*eventData*/) override { Press(); }
};

}  // namespace engine
