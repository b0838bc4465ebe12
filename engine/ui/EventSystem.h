#pragma once
// The one place pointer input reaches the UI through, and its input module.
#include "engine/objects/Component.h"

namespace engine {

class EventSystem final : public Component {
 public:
  // The first enabled event system, in the order they were enabled, or null.
  static EventSystem* current();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class StandaloneInputModule final : public Component {
 public:
  // Runs even when no pointer or keyboard is present.
  bool forceModuleActive() const { return forceModuleActive_; }
  void SetForceModuleActive(bool force) { forceModuleActive_ = force; }

 private:
  bool forceModuleActive_ = false;
};

}  // namespace engine
