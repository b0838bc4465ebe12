#pragma once
// A bird of the scenery: now and then it walks a stretch one way, then the
// same stretch back, and pecks where it stops. It walks in its parent's
// space, so it keeps its place on a panorama that pans.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"

namespace QEV {

class Bird : public engine::Component {
 public:
  enum class Direction { Right = 0, Left = 1 };
  static constexpr float kMinPause = 6;
  static constexpr float kMaxPause = 12;

  float _distance = 2;
  // Units per second.
  float _speed = 1;
  std::string _eat = "Eat";
  std::string _walk = "Walk";
  engine::Ref<engine::skeleton::SkeletonAnimation> _skeleton;

  Direction direction() const { return _direction; }

 protected:
  void Start() override;

 private:
  engine::Routine Live();
  void Walk();

  Direction _direction = Direction::Right;
  engine::Ref<engine::Transform> _transform;
  engine::tween::Tween _move;
};

}  // namespace QEV
