/*
 * Polls the listed keys and passes each press to the listeners. Keys and listeners are static and
 * outlive a single agent; the agent's Update does the polling, and the static methods switch it on
 * and off as keys and listeners come and go.
 */
#include "framework/ui/KeyListener.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace QEV {

void KeyListener::AddListener(KeyAction listener) {
  CheckAgent();
  on_key_pressed += std::move(listener);
  if (agent) agent->SetEnabled(true);
}

void KeyListener::RemoveListener(const KeyAction& listener) {
  on_key_pressed -= listener;
  if (!on_key_pressed && agent) agent->SetEnabled(false);
}

void KeyListener::AddKey(engine::KeyCode key, KeyAction on_pressed) {
  // RemoveKey may have disabled the agent with the last key; the first new key wakes it, provided
  // somebody listens.
  if (keys_to_check.empty() && agent && (on_pressed || on_key_pressed)) agent->SetEnabled(true);
  if (std::find(keys_to_check.begin(), keys_to_check.end(), key) == keys_to_check.end())
    keys_to_check.push_back(key);
  // The listener joins the common event and hears every listed key, not just this one, so it must
  // check its argument.
  if (on_pressed) OnKeyPressed += std::move(on_pressed);
}

void KeyListener::RemoveKey(engine::KeyCode key) {
  keys_to_check.remove(key);
  if (keys_to_check.empty() && agent) agent->SetEnabled(false);
}

void KeyListener::Awake() {
  AgentObject<KeyListener>::Awake();
  // An agent created before anyone listens starts idle; AddListener enables it.
  if (isAgent() && !on_key_pressed) SetEnabled(false);
}

void KeyListener::Update() {
  if (SceneManagement::SceneLoaderBase::IsLoadingLevel()) return;
  // A listener may change the list; this frame polls the keys it began with.
  const std::vector<engine::KeyCode> keys(keys_to_check.begin(), keys_to_check.end());
  for (engine::KeyCode key : keys)
    if (engine::Input::GetKeyDown(key)) on_key_pressed.Invoke(key);
}

}  // namespace QEV
