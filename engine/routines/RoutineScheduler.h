#pragma once
// Owns every running routine. Each routine belongs to a component and dies with
// it or when its object becomes inactive in the hierarchy; the frame loop
// resumes routines at their phases.
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {

class RoutineScheduler {
 public:
  enum class Phase { Update, FixedStep, EndOfFrame };

  // Runs the routine at once up to its first wait.
  static RoutineHandle Start(ObjectId owner, EnumeratorPtr routine);
  // Stops a routine of this owner; a stale handle or another owner's does nothing.
  static bool Stop(ObjectId owner, RoutineHandle handle);
  static bool Stop(ObjectId owner, const Enumerator* routine);
  static void StopAll(ObjectId owner);
  static bool IsRunning(RoutineHandle handle);
  static int RunningCount(ObjectId owner);

  // Steps every routine whose wait ends in this phase, in the order the
  // routines were started; those started meanwhile wait for the next pass.
  static void Resume(Phase phase);
};

}  // namespace engine
