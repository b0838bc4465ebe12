#pragma once
// A group button of the map that unfolds three sub-level buttons one after
// another and folds them again; the map's `ChackClick` keeps one group open
// at a time.
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/ui/components/PointerClickBase.h"

namespace QEV {

class OpenNewLevel : public PointerClickBase {
 public:
  static constexpr float step_seconds = 0.35f;
  // From the third sub-button shown to the first one's pulse.
  static constexpr float pulse_delay = 1.25f;

  // Scene data: the three sub-level buttons, each with a button and an image.
  engine::Ref<engine::SceneObject> levelOne;
  engine::Ref<engine::SceneObject> levelTwo;
  engine::Ref<engine::SceneObject> levelTree;
  // The group is closed and the next click opens it.
  bool triger = true;
  // A click is accepted (clear while the group's routine runs).
  bool canClick = true;
  // The group counts as open.
  bool clickStart = false;

  // Opens a closed group, closes an open one; first closes every other open
  // group. Ignored while the group's routine runs.
  void ClickLevel();
  // Folds the group: stops its opening (and the pulse of its first
  // sub-button), then hides the sub-buttons from the third to the first.
  void ClouseL();
  // Opening or open, and not folding.
  bool IsOpen() const { return phase_ == Phase::Opening || (clickStart && phase_ != Phase::Closing); }

  void Click(const engine::PointerEventData*) override { ClickLevel(); }

 private:
  enum class Phase { Idle, Opening, Closing };

  engine::Routine Opening();
  engine::Routine Closing();
  // Stops what runs (the pulse too), then starts the phase's routine.
  void Run(Phase phase);
  void StopRoutine();
  void StylePressed();
  void StyleNormal();

  engine::RoutineHandle routine_;
  engine::tween::Tween pulse_;
  Phase phase_ = Phase::Idle;
};

// The map's list of groups.
class ChackClick : public engine::Component {
 public:
  // The map's instance while it lives.
  static engine::Ref<ChackClick> instance;

  std::vector<engine::Ref<OpenNewLevel>> level;

  // Closes every group that is open or opening.
  void CheckC();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace QEV
