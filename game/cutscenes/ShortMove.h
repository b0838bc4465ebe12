#pragma once
// The base of every story cutscene: a row of shorts (scene objects with an
// animator each) played one after another. A subclass shows a short, plays
// its state, and starts `_Waiter` on itself with a start action and, as end
// action, the method of the next short; the last one calls `Skip`. Every
// routine runs on this component and ends with it, or when its object goes
// inactive: an action not run by then never runs.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "framework/scenes/Scenes.h"

namespace QEV {

class ShortMove : public engine::Component {
 public:
  // Leaves the cutscene for `_nextScene` (default transition and fade time,
  // single-scene loading). Refused by the scene loader while a switch runs.
  // A cutscene that leaves for another place overrides it, so a skip control
  // bound through this base goes where the cutscene's own skip goes.
  virtual void Skip();
  // Runs `action` after `delay` seconds of game time, unless a scene switch
  // is under way by then (the action is dropped).
  void DelayedCall(float delay, engine::Action action);

  // Scene data, set by the scene's builder.
  Scenes _nextScene = Scenes::None;
  std::vector<engine::Ref<engine::SceneObject>> _short;

  const std::vector<engine::Ref<engine::Animator>>& shortAnimators() const { return _shortAnimator; }
  int currentAnimator() const { return _currentAnimator; }

 protected:
  // Resets the index and appends, for each short, the first animator on it or
  // its descendants (inactive ones included: later shorts stay hidden until
  // their turn); a short without one gets an empty entry.
  void InitShorts();
  // Hides the current short and shows the next. Past the last short it logs
  // an error and changes nothing.
  void Increment();
  engine::Routine _Waiter(engine::Ref<engine::Animator> animator, std::string animName,
                          engine::Action actionWhenStartAnimation, engine::Action actionWhenAnimationEnd);

  std::vector<engine::Ref<engine::Animator>> _shortAnimator;
  int _currentAnimator = 0;

 private:
  engine::Routine WaitAndAct(float delay, engine::Action action);
};

}  // namespace QEV
