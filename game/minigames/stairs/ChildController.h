#pragma once
// One thrower of the stairs level: walks to the stack, takes a box, walks to
// its throwing place and throws the box down to a random side. The throw
// animation of its animator carries the box (a child object) through the
// air; no component moves it.
//
// The animator has the bool "isMove" and the triggers "throwBox" and "End".
#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/routines/Routine.h"
#include "game/minigames/stairs/Box.h"

namespace QEV::Stairs {

class StairsLogic;

enum class Direction { Right = 0, Left = 1 };

class ChildController : public engine::Component {
 public:
  engine::Ref<engine::Transform> ThrowPosition;
  engine::Ref<engine::Transform> TakePosition;
  // World units per second; the way to the stack goes at twice that.
  float Speed = 1.5f;
  // A carry and throw is running.
  bool IsBusy = false;

  // Starts a carry and throw unless one runs.
  void ThrowBox();
  engine::Routine ThrowCase();
  // Turns to a random side and throws the carried box; the seconds the throw
  // lasts.
  float Throw();
  // Left faces the art's own way (positive x scale), Right mirrors it.
  void Turn(Direction direction);

  Box* box() const { return _box.get(); }

 protected:
  void Start() override;

 private:
  engine::Routine MoveTo(engine::Vector3 target, float speed);
  float CurrentStateLength() const;

  engine::Ref<StairsLogic> _manager;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<Box> _box;
};

}  // namespace QEV::Stairs
