#pragma once
// The stairs level: the throwers take boxes from the stack in turn and throw
// them down, the father catches them; every catch lights one star of the
// in-level row. The level ends when the stack is used up or enough boxes are
// caught, with one to five stars on the result panel.
//
// Its object carries the tag "GameController", by which the throwers and the
// boxes find it.
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "game/pieces/ResultPanelNew.h"
#include "game/pieces/ResultPanelUI.h"

namespace QEV::Stairs {

class ChildController;

class StairsLogic : public engine::Component {
 public:
  static constexpr const char* kTag = "GameController";
  static constexpr float kFirstThrowDelay = 2;
  static constexpr float kRetryDelay = 1;
  static constexpr float kThrowPauseMin = 4.5f;
  static constexpr float kThrowPauseMax = 5.5f;
  static constexpr float kMusicVolume = 0.3f;

  // Catches that end the level with 5 stars.
  int needToCatch = 10;
  // [0] the catches so far, [1] needToCatch.
  std::vector<engine::Ref<engine::Text>> Fields;
  // Shown when the game begins.
  std::vector<engine::Ref<engine::SceneObject>> ForActivate;
  // The stack on the stairs, the box taken first first.
  std::vector<engine::Ref<engine::SceneObject>> Boxes;
  // Disabled when the game ends.
  std::vector<engine::Ref<engine::Component>> ForDeactivate;
  // The throwers, asked in turn.
  std::vector<engine::Ref<ChildController>> Children;
  engine::Ref<ResultPanelUI> ResultPanel;
  // The row of stars lit one per catch.
  engine::Ref<ResultPanelNew> resultCounter;

  // The level of the active scene: the first object tagged "GameController"
  // that carries one; null when there is none.
  static StairsLogic* Find();
  // Stars for `caught` catches when `need` end the level at 5.
  static int StarsFor(int caught, int need);

  void ActivateGame();
  engine::Routine StartThrowing();
  // A box is left to take and the target is not reached.
  bool IsNeedCatchBox() const;
  // Asks the current thrower for a throw; false while it is busy.
  bool Throw();
  void OtherChild();
  // Hides the next box of the stack; false (and nothing hidden) when the
  // stack is used up.
  bool TakeBox();
  void CatchBox();
  // Ends the level once; later calls change nothing.
  void EndGame();

  int countOfCatched() const { return _countOfCatched; }
  int currentBox() const { return _currentBox; }
  int currentChild() const { return _currentChild; }
  bool ended() const { return _ended; }
  const std::vector<std::string>& phrases() const { return _phrases; }

 protected:
  void Start() override;

 private:
  // The last box taken is never thrown: the boxes that can fly.
  int FlyingBoxes() const;
  void ShowField(int index, int value);

  int _currentBox = 0;
  int _currentChild = 0;
  int _countOfCatched = 0;
  bool _ended = false;
  std::vector<std::string> _phrases{"uv-ol-18", "uv-ol-23", "uv-ol-30"};
};

}  // namespace QEV::Stairs
