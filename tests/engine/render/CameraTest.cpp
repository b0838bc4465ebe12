/*
 * Checks which camera counts as the main one and how an orthographic camera maps world points to
 * screen points and back. Cameras are components of scene objects, so their state depends on the
 * object's as well as their own. The mapping depends on the screen resolution, which the tests set
 * first.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

using namespace engine;

namespace {

Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
  SceneObject* object = SceneObject::Create(name);
  object->SetTag(tag);
  return object->AddComponent<Camera>();
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Two tagged cameras that are switched off, one by itself and one through its object, were created
// before Tagged. A search that overlooked either state would return the wrong one.
TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera("Plain");
  Camera* disabled = MakeCamera("Disabled", "MainCamera");
  disabled->SetEnabled(false);
  Camera* inactive = MakeCamera("Inactive", "MainCamera");
  inactive->gameObject().SetActive(false);
  Camera* tagged = MakeCamera("Tagged", "MainCamera");
  Camera* later = MakeCamera("Later", "MainCamera");

  EXPECT_EQ(Camera::main(), tagged);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{plain, tagged, later}));

  DestroyImmediate(&tagged->gameObject());
  EXPECT_EQ(Camera::main(), later);
  disabled->SetEnabled(true);
  EXPECT_EQ(Camera::main(), disabled);  // creation order, not enable order
  Destroy(disabled);  // doomed at once, gone at the frame's end
  EXPECT_EQ(Camera::main(), later);
}

TEST(Camera, SeesItsSizeAboveAndBelowAndTimesTheScreenAspectToEachSide) {
  Screen::SetResolution(1920, 1080);
  Camera* camera = MakeCamera("Camera");
  camera->transform().SetPosition({2, -1, -10});
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);
  // About 8.89 world units: the size is half the visible height, and the aspect of 16 to 9 widens
  // it.
  const float halfWidth = 5 * 1920.0f / 1080.0f;

  const Rect seen = camera->VisibleWorldRect();
  EXPECT_NEAR(seen.x, 2 - halfWidth, 1e-4f);
  EXPECT_NEAR(seen.y, -6, 1e-4f);
  EXPECT_NEAR(seen.width, 2 * halfWidth, 1e-4f);
  EXPECT_NEAR(seen.height, 10, 1e-4f);

  // The z of a screen point is the distance from the camera, which stands at z -10: a distance of
  // 10 lands on world z 0, and a distance of 0 on -10.
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {2 - halfWidth, -6, 0});
  ExpectNear(camera->ScreenToWorldPoint({1920, 1080, 0}), {2 + halfWidth, 4, -10});
  ExpectNear(camera->ScreenToWorldPoint({960, 540, 10}), {2, -1, 0});
  // Half of the half width right of the centre is three quarters of the screen, 1440. The point
  // lies 2.5 above the centre in a view 10 high, so y is 540 + 270 = 810.
  ExpectNear(camera->WorldToScreenPoint({2 + halfWidth / 2, 1.5f, 0}), {1440, 810, 10});
  const Vector3 world{-3.25f, 2.5f, 1};
  ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);

  // The aspect follows the screen; the size is the camera's own.
  Screen::SetResolution(1080, 1920);
  camera->SetOrthographicSize(8);
  EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
  EXPECT_NEAR(camera->VisibleWorldRect().width, 16 * 1080.0f / 1920.0f, 1e-4f);
  // The width is now 16 * 0.5625 = 9, so the right edge is at 2 + 4.5 = 6.5 and the top at -1 + 8
  // = 7.
  ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 0}), {2 + 8 * 1080.0f / 1920.0f, 7, -10});
}

}  // namespace
