#pragma once
// A row of the status view that reacts to a tap: the click runs `click`.
#include "devpanel/HiddenInformation.h"
#include "engine/core/AtomicEvent.h"

namespace QEV {

class HiddenInformation::PointerClickHandler : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::AtomicEvent<> click;

  PointerClickHandler* OnClick(const engine::Action& action) {
    click.Add(action);
    return this;
  }
  void OnPointerClick(engine::PointerEventData&) override {
    if (click.Count() > 0) click.Invoke();
  }
};

}  // namespace QEV
