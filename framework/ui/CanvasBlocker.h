#pragma once
// A full-screen catcher: tells when it blocks the screen and when it is tapped.
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/ui/PointerEvents.h"

namespace QEV {

class CanvasBlocker : public engine::Component, public engine::IPointerClickHandler {
 public:
  using Callback = engine::Event<bool>;
  using ActionCallback = engine::Event<>;

  // True while an enabled blocker covers the screen, false when it goes.
  static inline Callback OnCanvasLocked;
  static inline ActionCallback OnClick;

  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace QEV
