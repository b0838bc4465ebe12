#pragma once
// The game's camera and the world rectangle it shows. Every question without
// a camera logs an error and answers 0.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace QEV {

class GetScreen {
 public:
  GetScreen() = delete;

  // The main camera; else the first camera named "Main Camera"; else the
  // first camera; else null.
  static engine::Camera* FindCamera();
  // The corners of what `camera` sees (z is the camera's).
  static engine::Vector3 MinWorld(const engine::Camera* camera);
  static engine::Vector3 MaxWorld(const engine::Camera* camera);

  // The edges and the size of what FindCamera() sees, in world units.
  static float left();
  static float right();
  static float bottom();
  static float top();
  static float width();
  static float height();

  static engine::Vector3 ScreenToWorldPoint(engine::Vector3 screen);
  // The screen point's x and y.
  static engine::Vector2 WorldToScreenPoint(engine::Vector3 world);
};

}  // namespace QEV
