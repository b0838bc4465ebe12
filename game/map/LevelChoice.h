#pragma once
// The buttons that hand the chosen level on: by switching scenes and by
// recording the level numbers that the cutscenes ("RewardLevel") and the
// rewarded-video offer ("RewardLevelSut") route by. A tap that comes while a
// switch runs records nothing.
#include "engine/objects/Component.h"
#include "framework/scenes/Scenes.h"
#include "framework/ui/components/PointerClickBase.h"

namespace QEV {

// A level button. With `IsAlwaysOpen` it is tappable from the start and its
// click switches to `target` by name; without, it only records the numbers
// and another component on the button (after this one) switches.
class ButtonControllerNew : public PointerClickBase {
 public:
  bool IsAlwaysOpen = false;
  Scenes target = Scenes::None;
  int numberScenes = 0;
  int numberScenesCut = 0;

  // Records "RewardLevel" and "RewardLevelSut" when its own switch is
  // accepted, or (without one) when no switch runs.
  void Click();
  void Click(const engine::PointerEventData*) override { Click(); }

 protected:
  void Start() override;

 private:
  bool triger = false;
};

// The next-cutscene button: records "RewardLevel" and switches to
// `_nextScene` through the game's scene facade; a refused switch records
// nothing.
class ClickNextCutScene : public PointerClickBase {
 public:
  Scenes _nextScene = Scenes::None;
  int numberScenes = 0;

  void NextLevel();
  void Click(const engine::PointerEventData*) override { NextLevel(); }
};

// Records the level of the rewarded-video offer under "RewardLevelSut".
class VipLevel : public PointerClickBase {
 public:
  int numberScenesNew = 0;

  void Click();
  void Click(const engine::PointerEventData*) override { Click(); }
};

// Opens a level for a rewarded video: "RewardLevelSut" 1 is the binoculars
// cutscene, 2 the landscape-photo cutscene, 5 the premium game.
class Rewardet : public PointerClickBase {
 public:
  // Scene data; not read.
  Scenes target = Scenes::None;

  // Shows a rewarded video when one is ready; its success resets the
  // interstitial pacing and opens the level. Without one nothing happens.
  void Rewarded();
  // Switches to the scene of "RewardLevelSut"; any other value does nothing.
  void LevelOpen();
  // The scene for a "RewardLevelSut" value; None for no switch.
  static Scenes LevelFor(int rewardLevelSut);

  void Click(const engine::PointerEventData*) override { Rewarded(); }
};

}  // namespace QEV
