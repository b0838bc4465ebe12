/*
 * Finds the cameras that currently render and converts between screen pixels and world units for
 * an orthographic view. The conversions share one model: the camera's position is the middle of
 * the screen, the orthographic size is half the visible height, and the aspect ratio gives the
 * width. Only the position is used, so rotation and scale have no effect.
 */
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

bool Renders(const Camera& camera) { return !camera.destroying() && camera.isActiveAndEnabled(); }

}  // namespace

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* camera : World::AllComponentsOf<Camera>())
    if (Renders(*camera)) out.push_back(camera);
  return out;
}

Camera* Camera::main() {
  // Asked every frame: the list is walked where it stands, not copied.
  static const std::string kTag = "MainCamera";
  Camera* found = nullptr;
  World::ForEachComponentOf<Camera>([&](Camera* camera) {
    // The first match in the walk wins; later cameras are still visited but skipped by the first
    // test.
    if (!found && Renders(*camera) && camera->gameObject().CompareTag(kTag)) found = camera;
  });
  return found;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 centre = transform().position();
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * aspect();
  // Maps pixels to -1..1 across the screen: at width 1920, x = 1440 gives 0.5, halfway from the
  // centre to the right edge.
  const float u = screen.x / static_cast<float>(Screen::width()) * 2 - 1;
  const float v = screen.y / static_cast<float>(Screen::height()) * 2 - 1;
  return {centre.x + u * halfWidth, centre.y + v * halfHeight, centre.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 centre = transform().position();
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * aspect();
  // A camera of size 0 sees nothing; every point then maps to the centre.
  const float u = halfWidth != 0 ? (world.x - centre.x) / halfWidth : 0;
  const float v = halfHeight != 0 ? (world.y - centre.y) / halfHeight : 0;
  // Undoes ScreenToWorldPoint: 0.5 at width 1920 gives 1440 again, and z is the distance from the
  // camera along the world axis.
  return {(u + 1) / 2 * static_cast<float>(Screen::width()), (v + 1) / 2 * static_cast<float>(Screen::height()),
          world.z - centre.z};
}

Rect Camera::VisibleWorldRect() const {
  const Vector3 centre = transform().position();
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * aspect();
  return {centre.x - halfWidth, centre.y - halfHeight, halfWidth * 2, halfHeight * 2};
}

}  // namespace engine
