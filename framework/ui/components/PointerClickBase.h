#pragma once
// Components that react to a pointer click on their object. A click counts
// only while the object's selectable (if it has one) is interactable.
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace QEV {

class PointerClickBase : public engine::Component, public engine::IPointerClickHandler {
 public:
  // The selectable on the same object, taken when the component is created.
  engine::Ref<engine::Selectable> selectable;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  // What the click does. The data is null when code clicks, not a pointer.
  virtual void Click(const engine::PointerEventData* eventData) = 0;

 protected:
  void Awake() override;
};

// A click raises `click` for whoever listens.
class PointerClickHandler : public PointerClickBase {
 public:
  using Listener = engine::Delegate<void(const engine::PointerEventData*)>;

  engine::Event<const engine::PointerEventData*> click;

  // Adds a listener; gives this handler back.
  PointerClickHandler& OnClick(Listener action);
  // Runs the listeners; one that throws is logged and the rest miss this click.
  void Click(const engine::PointerEventData* eventData = nullptr) override;
};

}  // namespace QEV
