/*
 * Passes a component's state changes on to the code that acts on them. Changes of enabled state,
 * order or unused phases mark ComponentOrder's cached lists stale, and setting the same value
 * again returns early, sparing a rebuild. Routines are started and stopped in RoutineScheduler
 * under the component's id.
 */
#include "engine/objects/Component.h"

#include "engine/core/Log.h"
#include "engine/objects/ComponentOrder.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the hooks run, since Activate skips OnEnable while this is false.
  enabled_ = enabled;
  ComponentOrder::MarkRunnableStale();
  if (enabled) {
    Lifecycle::Activate(*this);
  } else {
    Lifecycle::Deactivate(*this);
  }
}

void Component::PhaseUnused(uint8_t phase) {
  // Phases are bits: update (2) and late update (4) together leave 6, and reporting either again
  // stops here.
  if (unusedPhases_ & phase) return;
  unusedPhases_ |= phase;
  ComponentOrder::MarkPhasesStale();
}

void Component::SetExecutionOrder(int order) {
  if (executionOrder_ == order) return;
  executionOrder_ = order;
  ComponentOrder::MarkOrderStale();
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(EnumeratorPtr routine) {
  if (!routine) return {};
  if (destroying() || !owner_->activeInHierarchy()) {
    Log::Error("Routine could not be started: scene object \"" + owner_->name() + "\" is inactive");
    return {};
  }
  return RoutineScheduler::Start(id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(id(), handle); }
void Component::StopRoutine(const EnumeratorPtr& routine) { RoutineScheduler::Stop(id(), routine.get()); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(id()); }

}  // namespace engine
