#pragma once
// The family moving behind the main menu: the two children run across the
// screen and back at random intervals of 5 to 7 s while the father carries a
// box back and forth. All waits are real time. Everything it starts dies with
// this component or with the character it moves.
#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"
#include "game/characters/PersonBase.h"

namespace QEV {

class MenuPersonController : public engine::Component {
 public:
  engine::Ref<PersonBase> papa;
  engine::Ref<PersonBase> tobrun;
  engine::Ref<PersonBase> nuka;

  // Where the legs end; `tobrun` runs on the first line, `nuka` on the second.
  static constexpr engine::Vector3 kTobrunLeft{-14, -4.77f, 0};
  static constexpr engine::Vector3 kTobrunRight{14, -4.77f, 0};
  static constexpr engine::Vector3 kNukaLeft{-14, -5, 0};
  static constexpr engine::Vector3 kNukaRight{14, -5, 0};
  // The father drops the box at the first point and takes it at the second.
  static constexpr engine::Vector3 kPapaDrop{-3, -3.6f, 0};
  static constexpr engine::Vector3 kPapaTake{-6.8f, -3.6f, 0};

 protected:
  void Start() override;

 private:
  engine::Routine ChildrenLoop();
  void PapaCarry();
  void PapaDrop();
  void PapaReturn();
  void PapaTake();
  // `step` of this controller, as a callback that dies with it.
  engine::Action Then(void (MenuPersonController::*step)());

  bool tobrunArrived_ = false;
};

}  // namespace QEV
