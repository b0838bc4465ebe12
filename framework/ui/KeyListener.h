#pragma once
// Polls a list of keys each frame and tells its listeners which ones went
// down, in list order. The list starts with Escape, the back key. Silent
// while a scene switch runs. The agent lives on the service object and is
// disabled (stops polling) while nobody listens.
#include <list>

#include "engine/core/Delegate.h"
#include "engine/input/KeyCode.h"
#include "foundation/app/AgentEvent.h"
#include "foundation/core/AgentObject.h"
#include "foundation/events/SafeEvent.h"

namespace QEV {

class KeyListener : public AgentObject<KeyListener> {
  using KeyAction = engine::Delegate<void(engine::KeyCode)>;
  static void AddListener(KeyAction listener);
  static void RemoveListener(const KeyAction& listener);

 public:
  // After the scenes' own components, like the other agents that poll.
  static constexpr int kExecutionOrder = 30000;
  KeyListener() { SetExecutionOrder(kExecutionOrder); }

  // Adding ensures and enables the agent (no duplicates); removing the last
  // listener disables it. A listener that throws is logged and removed.
  static constexpr AgentEvent<void(engine::KeyCode)> OnKeyPressed{&AddListener, &RemoveListener};

  // Appends `key` unless listed; with `on_pressed`, also adds that listener.
  static void AddKey(engine::KeyCode key, KeyAction on_pressed = nullptr);
  // Removes `key`; an empty list disables the agent.
  static void RemoveKey(engine::KeyCode key);
  static const std::list<engine::KeyCode>& keys() { return keys_to_check; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static inline SafeEvent<void(engine::KeyCode)> on_key_pressed;
  static inline std::list<engine::KeyCode> keys_to_check{engine::KeyCode::Escape};
};

}  // namespace QEV
