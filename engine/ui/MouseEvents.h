#pragma once
// The pointer on scene objects with 2D colliders, as the main camera (else
// the first camera) sees them, without an event system: components of the
// topmost collider's object hear OnMouseDown when the pointer goes down over
// it, OnMouseDrag in every later frame while it is held, and OnMouseUp when
// it is released, wherever that is. A UI graphic that takes pointer hits at
// the point (PointerRaycast.h) keeps the press from reaching the scene, and
// colliders on the "Ignore Raycast" layer are not pressed.
namespace engine {

class IMouseHandler {
 public:
  virtual ~IMouseHandler() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
};

class MouseEvents {
 public:
  MouseEvents() = delete;
  // Delivers this frame's pointer to the colliders; the pointer's frame
  // listener calls it, before the event system's turn.
  static void Process();
};

}  // namespace engine
