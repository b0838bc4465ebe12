#pragma once
// An orthographic camera: a component whose object's position is the centre
// of the view. It sees orthographicSize world units above and below the
// centre and that times the aspect (the screen's width over height) to each
// side. The camera's rotation and scale are not used: 2D views do not turn.
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"

namespace engine {

// What a camera does to the screen before it draws: fill it with its
// background colour, or keep what earlier cameras drew.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera final : public Component {
 public:
  // The first active and enabled camera whose object is tagged "MainCamera".
  static Camera* main();
  // Every active and enabled camera, in creation order.
  static std::vector<Camera*> allCameras();

  // Half the visible height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Width over height of the screen it draws on.
  float aspect() const;

  // A screen point in pixels (origin bottom left; z: distance in front of the
  // camera) to the world point it shows.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // A world point to its screen point in pixels (z: distance from the camera).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world rectangle the camera sees.
  Rect VisibleWorldRect() const;

  // The colour the screen is cleared to before this camera draws.
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  // Cameras draw from the lowest depth up; equal depths in creation order.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }

 private:
  float orthographicSize_ = 5;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 0};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  float depth_ = -1;
};

}  // namespace engine
