#pragma once
// Tells its listeners when the screen switches between landscape (left or
// right) and portrait (every other orientation). A screen that cannot rotate
// between the two classes never switches, so subscriptions to it are
// ignored. The agent steps each frame only while it has listeners.
#include "engine/core/Delegate.h"
#include "foundation/app/AgentEvent.h"
#include "foundation/core/AgentObject.h"
#include "foundation/events/SafeEvent.h"

namespace QEV {

class OrientationMonitor : public AgentObject<OrientationMonitor> {
  static void AddChanged(engine::Action listener);
  static void RemoveChanged(const engine::Action& listener);

 public:
  static constexpr AgentEvent<void()> OnOrientationChanged{&AddChanged, &RemoveChanged};

  // The class last seen by the agent (made if needed), not a fresh reading.
  static bool IsLandscape();
  // The current class, read now.
  static bool CheckLandscapeOrientation();

  bool landscape = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  static inline SafeEvent<void()> changed;
};

}  // namespace QEV
