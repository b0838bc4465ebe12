#pragma once
// Starts and stops frame-stepped routines on a persistent runner (the agent on
// the service object) or on a per-scene runner that dies with its scene and
// every routine on it. `Wait` waits on an instruction and then calls back.
#include <memory>

#include "engine/core/Delegate.h"
#include "engine/routines/Routine.h"
#include "foundation/core/AgentObject.h"

namespace QEV {

class RoutineHandler : public AgentObject<RoutineHandler> {
 public:
  // The per-scene runner: the only component of "RoutineOnScene".
  class ForThisScene : public engine::Component {
   protected:
    void OnDestroy() override;
  };

  // Waits on `instruction`, then calls `callback`; again and again when repeating.
  class Wait : public engine::Enumerator {
   public:
    Wait(engine::Yield instruction, engine::Action callback, bool repeating);
    // Waits `delay` real seconds (a WaitRealtime) or game seconds.
    Wait(float delay, engine::Action callback, bool repeating, bool realtime);

    bool MoveNext() override;
    engine::Yield Current() const override { return instruction; }
    void Reset() override;

    engine::Yield instruction;
    engine::Action callback;
    bool repeating = false;
    bool callAction = false;

   private:
    void ResetInstruction();
  };

  // A wait in unscaled seconds that can be re-armed by Reset.
  class WaitRealtime : public engine::Enumerator {
   public:
    explicit WaitRealtime(float time);
    bool MoveNext() override;
    void Reset() override;

    // In full precision, as the engine's own waits compare.
    double waitTime = 0;
    float delay = 0;
  };

  static inline engine::Ref<ForThisScene> routinesOnScene;

  static engine::RoutineHandle Start(engine::EnumeratorPtr routine, bool bindOnScene = false);
  static engine::RoutineHandle Start(engine::Routine&& routine, bool bindOnScene = false) {
    return Start(std::move(routine).Share(), bindOnScene);
  }
  static engine::RoutineHandle StartOnScene(engine::EnumeratorPtr routine) { return Start(std::move(routine), true); }
  // Scene-bound by default, unlike the form above.
  static engine::RoutineHandle Start(engine::Yield instruction, engine::Action callback, bool bindOnScene = true,
                                     bool repeating = false);
  static std::shared_ptr<Wait> InstructionCallback(engine::Yield instruction, engine::Action callback,
                                                   bool repeating);
  static void Stop(engine::RoutineHandle handle);
  static void Stop(const engine::EnumeratorPtr& routine);
  static void StopAllOnScene();

  RoutineHandler() { SetExecutionOrder(30000); }
};

}  // namespace QEV
