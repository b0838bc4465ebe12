/*
 * Turns an orthographic camera's position and size into world edges and sizes. The edge, size and
 * conversion functions look the camera up on each call through Found, while MinWorld and MaxWorld
 * use the camera they are given. Nothing is cached, so a moved, resized or replaced camera counts
 * from the next call on.
 */
#include "framework/ui/GetScreen.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"

namespace QEV {
namespace {

// Orthographic size times aspect, and orthographic size.
engine::Vector3 HalfExtent(const engine::Camera& camera) {
  // Size 5 with aspect 1.6 gives (8, 5, 0). The zero z lets MinWorld and MaxWorld keep the
  // camera's own z.
  return {camera.orthographicSize() * camera.aspect(), camera.orthographicSize(), 0};
}

void NoCamera() { engine::Log::Error("GetScreen: no camera was found"); }

// Logs on each failed lookup, so callers only have to choose their fallback value.
const engine::Camera* Found() {
  const engine::Camera* camera = GetScreen::FindCamera();
  if (!camera) NoCamera();
  return camera;
}

}  // namespace

engine::Camera* GetScreen::FindCamera() {
  if (engine::Camera* main = engine::Camera::main()) return main;
  const auto cameras = engine::Camera::allCameras();
  // Reached only without a main camera. With several cameras of that name, the order of the list
  // decides.
  for (engine::Camera* camera : cameras)
    if (camera->gameObject().name() == "Main Camera") return camera;
  return cameras.empty() ? nullptr : cameras.front();
}

engine::Vector3 GetScreen::MinWorld(const engine::Camera* camera) {
  if (!camera) {
    NoCamera();
    return {};
  }
  return camera->transform().position() - HalfExtent(*camera);
}

engine::Vector3 GetScreen::MaxWorld(const engine::Camera* camera) {
  if (!camera) {
    NoCamera();
    return {};
  }
  return camera->transform().position() + HalfExtent(*camera);
}

// A camera at x = 2 with a half width of 8 has its left edge at -6 and its right edge at 10.
float GetScreen::left() {
  const engine::Camera* camera = Found();
  return camera ? camera->transform().position().x - HalfExtent(*camera).x : 0;
}

float GetScreen::right() {
  const engine::Camera* camera = Found();
  return camera ? camera->transform().position().x + HalfExtent(*camera).x : 0;
}

float GetScreen::bottom() {
  const engine::Camera* camera = Found();
  return camera ? camera->transform().position().y - HalfExtent(*camera).y : 0;
}

float GetScreen::top() {
  const engine::Camera* camera = Found();
  return camera ? camera->transform().position().y + HalfExtent(*camera).y : 0;
}

// Depends on size and aspect only, not on where the camera stands: a half width of 8 gives 16.
float GetScreen::width() {
  const engine::Camera* camera = Found();
  return camera ? HalfExtent(*camera).x * 2 : 0;
}

float GetScreen::height() {
  const engine::Camera* camera = Found();
  return camera ? HalfExtent(*camera).y * 2 : 0;
}

engine::Vector3 GetScreen::ScreenToWorldPoint(engine::Vector3 screen) {
  const engine::Camera* camera = Found();
  return camera ? camera->ScreenToWorldPoint(screen) : engine::Vector3{};
}

engine::Vector2 GetScreen::WorldToScreenPoint(engine::Vector3 world) {
  const engine::Camera* camera = Found();
  if (!camera) return {};
  // The z of the result is dropped, so callers cannot tell depth from the returned point.
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace QEV
