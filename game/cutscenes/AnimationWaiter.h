#pragma once
// Waits for an animator to enter a state on layer 0 and then for that state to
// end, firing an action at each point. Shared by the cutscenes and the map's
// intro.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/routines/Routine.h"

namespace QEV {

// One step a frame. The start action runs in the frame in which `animName` is
// first seen current on layer 0; the end action in the first frame from then
// on in which the layer has left the state or its normalized time has reached
// 1 (both in one frame for a state already complete). A state that never
// becomes current keeps the routine waiting and runs neither action. A null
// animator, or one destroyed while waited on, logs an error and ends the
// routine without the actions still due.
engine::Routine WaitForAnimation(engine::Ref<engine::Animator> animator, std::string animName,
                                 engine::Action actionWhenStartAnimation, engine::Action actionWhenAnimationEnd);

}  // namespace QEV
