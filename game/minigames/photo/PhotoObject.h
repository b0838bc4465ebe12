#pragma once
// Sits on every object of a photo level that can be photographed: a press on
// its 2D collider raises OnObjClick with the object. Its skeletal animations
// (its own, else its children's) stop when the level ends.
#include <vector>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/MouseEvents.h"

namespace QEV {

class PhotoObject : public engine::Component, public engine::IMouseHandler {
 public:
  engine::Event<PhotoObject*> OnObjClick;

  // Clears every track of its skeletal animations.
  void StopAnimation();

  const std::vector<engine::Ref<engine::skeleton::SkeletonAnimation>>& skeletons() const { return _skeletons; }

  void OnMouseDown() override;

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<engine::skeleton::SkeletonAnimation>> _skeletons;
};

}  // namespace QEV
