#pragma once
// The base of everything attached to a scene object. The world calls the
// lifecycle hooks: Awake when the object is first active in the hierarchy,
// OnEnable/OnDisable as the component becomes active and enabled or stops
// being so, Start before its first Update, Update/LateUpdate/FixedUpdate each
// frame in execution order, OnDestroy when it goes. Exceptions thrown by hooks
// are logged and the frame goes on.
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The object is active in the hierarchy and the component enabled.
  bool isActiveAndEnabled() const;
  // Lower runs earlier in each phase; equal orders keep creation order.
  int executionOrder() const { return executionOrder_; }

  template <class T>
  T* GetComponent() const;

  // Starts a routine on this component: it runs at once to its first wait and
  // dies with the component, or when its object becomes inactive in the
  // hierarchy (not resumed when it comes back; disabling the component alone
  // does not stop it). An inactive object cannot start routines.
  RoutineHandle StartRoutine(EnumeratorPtr routine);
  RoutineHandle StartRoutine(Routine&& routine) { return StartRoutine(std::move(routine).Share()); }
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(const EnumeratorPtr& routine);
  void StopAllRoutines();

  // Lifecycle state, readable for tests and tools.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // Being destroyed, or doomed by a deferred Destroy: no more frame calls.
  bool destroying() const { return destroying_ || doomed_; }

 protected:
  Component() = default;
  void SetExecutionOrder(int order);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A class without its own call for a phase is left out of that phase from
  // the first time its component is called for it (an override need not
  // call these).
  virtual void Update() { PhaseUnused(kUpdatePhase); }
  virtual void LateUpdate() { PhaseUnused(kLateUpdatePhase); }
  virtual void FixedUpdate() { PhaseUnused(kFixedUpdatePhase); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A deferred Destroy has doomed the component: it takes no more part from
  // now on, and goes at the end of the frame. For engine modules that keep
  // their own state of it.
  virtual void Doomed() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class Lifecycle;
  friend class ComponentOrder;
  static constexpr uint8_t kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4;
  void PhaseUnused(uint8_t phase);

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool destroying_ = false;
  bool doomed_ = false;
  uint8_t unusedPhases_ = 0;
  int executionOrder_ = 0;
  uint64_t creationSerial_ = 0;
};

}  // namespace engine
