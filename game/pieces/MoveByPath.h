#pragma once
// A skeletal character that walks a path there and back for ever: it faces
// the way it walks (by the sign of its x scale), plays the walk animation
// while it walks (now and then the in-walk one), the after-walk one at each
// end, and stays there `_stayTime` seconds. With `_hide` its collider is off
// while it stays at the far end.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace QEV {

class MoveByPath : public engine::Component {
 public:
  static constexpr int kPathResolution = 10;
  // The in-walk animation comes after a random wait in this range (seconds).
  static constexpr float kInMoveMinDelay = 0.9f, kInMoveMaxDelay = 2.0f;

  std::vector<engine::Ref<engine::Transform>> _path;
  bool _hide = false;
  // Seconds for one way.
  float _duration = 6;
  float _stayTime = 1;
  std::string _moveName;
  std::string _afterMoveName;
  std::string _inMoveName;

  // Stops the walk and pauses every tween of the game.
  void StopMove();

 protected:
  void Start() override;

 private:
  engine::Routine Walk();
  engine::Routine WalkOneWay(const std::vector<engine::Vector3>& path);
  engine::Routine InMove();
  void SetAnimation(const std::string& animation);

  std::vector<engine::Vector3> _pathRight;
  std::vector<engine::Vector3> _pathLeft;
  engine::Vector3 _scaleRight;
  engine::Vector3 _scaleLeft;
  engine::Ref<engine::skeleton::SkeletonAnimation> _skeleton;
  engine::Ref<engine::Collider2D> _collider;
};

}  // namespace QEV
