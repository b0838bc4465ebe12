#pragma once
// A tappable background animation: a press on its collider plays its clip
// animation and its sound (unless that sound is already playing).
#include <string>

#include "engine/animation/ClipAnimation.h"
#include "engine/objects/Component.h"
#include "engine/ui/MouseEvents.h"

namespace QEV {

class InteractiveBG : public engine::Component, public engine::IMouseHandler {
 public:
  std::string _sound;

  void OnMouseDown() override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::ClipAnimation> _animation;
};

}  // namespace QEV
