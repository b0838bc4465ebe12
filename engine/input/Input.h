#pragma once
// Key input per frame. Presses and releases are injected (by tests, by the
// player) and take effect at the start of the next frame, so a key that was
// injected down counts as "down this frame" for exactly that one frame and
// as held until it is injected up. Main thread only.
#include "engine/input/KeyCode.h"

namespace engine {

class Input {
 public:
  Input() = delete;

  // The key went down at the start of this frame.
  static bool GetKeyDown(KeyCode key);
  // The key is held this frame.
  static bool GetKey(KeyCode key);
  // The key went up at the start of this frame.
  static bool GetKeyUp(KeyCode key);

  // Queues a press or a release for the next frame. A press of a held key
  // and a release of a key that is not held change nothing; a press and a
  // release queued together make a tap: down and up in the same frame.
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
};

}  // namespace engine
