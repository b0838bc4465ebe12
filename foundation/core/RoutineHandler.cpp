/*
 * Chooses a runner for each routine, scene-bound or persistent, and creates it when it is missing.
 * A Wait first hands its instruction to the runner, and on the step after that instruction ends it
 * runs the callback, then finishes or re-arms. Stopping a routine asks both runners, since the
 * caller does not say which one holds it.
 */
#include "foundation/core/RoutineHandler.h"

#include "engine/core/Time.h"
#include "foundation/utils/Utils.h"

namespace QEV {

void RoutineHandler::ForThisScene::OnDestroy() {
  // Cleared only while it still names this runner, so a newer runner's reference is left alone.
  if (routinesOnScene.get() == this) routinesOnScene.reset();
}

RoutineHandler::Wait::Wait(engine::Yield instruction_, engine::Action callback_, bool repeating_)
    : instruction(std::move(instruction_)), callback(std::move(callback_)), repeating(repeating_) {}

RoutineHandler::Wait::Wait(float delay, engine::Action callback_, bool repeating_, bool realtime)
    : instruction(realtime ? engine::Yield(std::make_shared<WaitRealtime>(delay))
                           : engine::Yield(engine::WaitForSeconds{delay})),
      callback(std::move(callback_)),
      repeating(repeating_) {}

bool RoutineHandler::Wait::MoveNext() {
  // The first step skips this block and returns true, so the runner waits on Current(). The flag
  // then stays set, and each later step means a wait has ended.
  if (callAction) {
    // Whatever the callback throws, a repeating wait goes on.
    if (callback) Utils::Guarded("RoutineHandler", callback);
    if (!repeating) return false;
    // Without this a WaitRealtime would still hold its past end time and finish at once. It
    // follows the callback, so the next period starts after the callback's work.
    ResetInstruction();
  }
  callAction = true;
  return true;
}

void RoutineHandler::Wait::Reset() {
  ResetInstruction();
  callAction = false;
}

void RoutineHandler::Wait::ResetInstruction() {
  // Waits of the engine need no reset; a routine object does.
  if (instruction.kind() != engine::Yield::Kind::Nested) return;
  // An exception from Reset is swallowed, so it cannot escape MoveNext and end a repeating wait.
  try {
    instruction.nested()->Reset();
  } catch (...) {
  }
}

// The end time is fixed at construction, so the delay counts from there and not from the routine's
// first step.
RoutineHandler::WaitRealtime::WaitRealtime(float time)
    : waitTime(engine::Time::unscaledTimeAsDouble() + time), delay(time) {}

bool RoutineHandler::WaitRealtime::MoveNext() {
  return engine::Time::unscaledTimeAsDouble() + engine::Time::kTolerance < waitTime;
}

// Counts from now, not from the previous end: a 1 second delay reset at 5.02 ends at 6.02, so late
// frames lengthen the series.
void RoutineHandler::WaitRealtime::Reset() { waitTime = engine::Time::unscaledTimeAsDouble() + delay; }

engine::RoutineHandle RoutineHandler::Start(engine::EnumeratorPtr routine, bool bindOnScene) {
  if (bindOnScene) {
    // The runner is not marked to survive a scene load, so a later call may find it gone and make
    // another.
    if (!routinesOnScene) {
      engine::SceneObject* runner = engine::SceneObject::Create("RoutineOnScene");
      routinesOnScene = runner->AddComponent<ForThisScene>();
    }
    return routinesOnScene->StartRoutine(std::move(routine));
  }
  CheckAgent();
  return agent->StartRoutine(std::move(routine));
}

engine::RoutineHandle RoutineHandler::Start(engine::Yield instruction, engine::Action callback, bool bindOnScene,
                                            bool repeating) {
  return Start(std::make_shared<Wait>(std::move(instruction), std::move(callback), repeating), bindOnScene);
}

std::shared_ptr<RoutineHandler::Wait> RoutineHandler::InstructionCallback(engine::Yield instruction,
                                                                          engine::Action callback, bool repeating) {
  return std::make_shared<Wait>(std::move(instruction), std::move(callback), repeating);
}

void RoutineHandler::Stop(engine::RoutineHandle handle) {
  if (!handle) return;
  // A runner that does not exist is skipped, because stopping should not create one.
  if (agent) agent->StopRoutine(handle);
  if (routinesOnScene) routinesOnScene->StopRoutine(handle);
}

void RoutineHandler::Stop(const engine::EnumeratorPtr& routine) {
  if (!routine) return;
  if (agent) agent->StopRoutine(routine);
  if (routinesOnScene) routinesOnScene->StopRoutine(routine);
}

void RoutineHandler::StopAllOnScene() {
  if (routinesOnScene) routinesOnScene->StopAllRoutines();
}

}  // namespace QEV
