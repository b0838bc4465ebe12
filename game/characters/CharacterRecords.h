#pragma once
// Records that travel with character animations: a timed action within an
// animation, and a clothing attachment.
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace QEV {

// `OnTime` runs once `actionTime` (a fraction of the animation's duration)
// of the animation has played.
class AnimationKeySimulator {
 public:
  float actionTime = 0;
  engine::Action OnTime;
};

// A sprite attached to a slot of a skeleton, with its placing.
class ElementOfClothes {
 public:
  std::string slot;
  engine::Ref<engine::Sprite> sprite;
  float scale = 1;
  float regionOffsetX = 0;
  float regionOffsetY = 0;
  float rotationZ = 0;
};

}  // namespace QEV
