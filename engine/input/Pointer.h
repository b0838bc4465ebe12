#pragma once
// The one pointer: the primary mouse button or the first finger. Its state is
// set at the start of each frame from what was injected (by tests, by the
// automatic player) since the frame before, the way keys are: a press counts
// as "down this frame" for exactly that frame and as held until a release.
// Main thread only.
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Pointer {
 public:
  Pointer() = delete;

  // The pointer went down at the start of this frame.
  static bool pressedThisFrame();
  // The pointer is down this frame.
  static bool held();
  // The pointer went up at the start of this frame.
  static bool releasedThisFrame();
  // Screen position in pixels (origin bottom left), kept after a release.
  static Vector2 position();
  // Where the pointer went down, for the last press.
  static Vector2 pressPosition();
  // Fingers on the screen: 1 from the frame of the press to the frame of the
  // release, both included; else 0.
  static int touchCount();
  // Where the pointer will go down next, when a press that puts it down is
  // queued (for a look at the screen as it stands before the press acts).
  static std::optional<Vector2> queuedPress();

  // Queue for the next frame, applied in order. A press while held moves the
  // pointer; a release while up does nothing. A press after a release in the
  // same queue waits for the frame after, so two taps are two frames.
  static void Press(Vector2 screenPoint);
  static void Move(Vector2 screenPoint);
  static void Release();
  // A press and a release at one point: down and up in the next frame.
  static void Tap(Vector2 screenPoint);
  // What is queued after this waits one more frame.
  static void WaitFrame();
  // A press at `from` in the next frame, then in each of the `frames` frames
  // after it a move on the straight line to `to`, and the release in the
  // frame after the last move (a drag of frames + 2 frames in all).
  static void Drag(Vector2 from, Vector2 to, int frames);

  // Runs `fn` every frame right after the pointer's state is set, in the
  // order added (the UI's event system listens here). Gives an id.
  static int AddFrameListener(std::function<void()> fn);
  static void RemoveFrameListener(int id);
};

}  // namespace engine
