#pragma once
// Key and pointer input per frame. Presses and releases are injected (by tests, by the
// player) and take effect at the start of the next frame, so a key that was
// injected down counts as "down this frame" for exactly that one frame and
// as held until it is injected up. Main thread only.
#include "engine/core/Math.h"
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

  // The pointer (Pointer.h) read as mouse buttons: button 0 is the pointer,
  // the other buttons are never down.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The pointer's screen position in pixels (z is 0).
  static Vector3 mousePosition();
  // Fingers on the screen (0 or 1).
  static int touchCount();
};

}  // namespace engine
