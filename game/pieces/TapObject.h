#pragma once
// A scene object that raises `OnEnd` when the pointer goes down on its 2D
// collider.
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/ui/MouseEvents.h"

namespace QEV {

class TapObject : public engine::Component, public engine::IMouseHandler {
 public:
  // A listener that throws is logged; the listeners after it miss that press.
  engine::Event<> OnEnd;

  void OnMouseDown() override;
};

}  // namespace QEV
