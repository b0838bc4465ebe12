/*
 * Calls BannerUpdated directly with a size in pixels and an anchor, then reads back the panel's
 * position and its box in world units. One test works the expected numbers out from an
 * orthographic camera, while another takes away first the camera and then the collider. The last
 * checks the box's own handling of a negative side.
 */
#include <gtest/gtest.h>

#include "ads/core/BannerPannelCollider.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"

using namespace engine;
using QEV::ADS::Core::BannerPannelCollider;

namespace {
SceneObject* MakePanel() {
  SceneObject* panel = SceneObject::Create("BannerPanel");
  panel->SetActive(false);  // the listener finds its collider when it wakes
  panel->AddComponent<BoxCollider2D>();
  panel->AddComponent<BannerPannelCollider>();
  panel->SetActive(true);
  return panel;
}
}  // namespace

TEST(BannerPannelCollider, CoversTheBannerFromItsAnchorWithAMargin) {
  Screen::SetResolution(1280, 720);
  SceneObject* cameraObject = SceneObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // Orthographic size is half the view's height, so 10 units span the 720 pixels.
  cameraObject->AddComponent<Camera>()->SetOrthographicSize(5);
  SceneObject* panel = MakePanel();

  struct Case {
    Vector2 anchor;
    Vector2 position, offset;
  };
  const float w = 320 * 10.0f / 720, h = 50 * 10.0f / 720;  // world units per pixel: 10 / 720
  // The panel sits on the anchor at the screen's edge and the offset moves the box inwards by half
  // the banner. Top right gives x = 1280 * 10 / 720 / 2, about 8.89.
  const std::vector<Case> cases = {
      {{0.5f, 0}, {0, -5}, {0, h / 2}},
      {{1, 1}, {1280 * 10.0f / 720 / 2, 5}, {-w / 2, -h / 2}},
  };
  for (const auto& c : cases) {
    panel->GetComponent<BannerPannelCollider>()->BannerUpdated({320, 50}, c.anchor);
    auto* box = panel->GetComponent<BoxCollider2D>();
    // The margin is a fifth of the height on both axes: about 4.44 + 0.14 wide and 0.69 + 0.14
    // high.
    EXPECT_NEAR(box->size().x, w + 0.2f * h, 1e-4f);
    EXPECT_NEAR(box->size().y, h + 0.2f * h, 1e-4f);
    EXPECT_NEAR(box->offset().x, c.offset.x, 1e-4f);
    EXPECT_NEAR(box->offset().y, c.offset.y, 1e-4f);
    EXPECT_NEAR(panel->transform().position().x, c.position.x, 1e-4f);
    EXPECT_NEAR(panel->transform().position().y, c.position.y, 1e-4f);
  }
}

TEST(BannerPannelCollider, WithoutACameraTheBoxCollapsesAndWithoutAColliderNothingHappens) {
  SceneObject* panel = MakePanel();
  panel->transform().SetPosition({3, 3});
  panel->GetComponent<BannerPannelCollider>()->BannerUpdated({320, 50}, {0.5f, 0});
  EXPECT_EQ(panel->GetComponent<BoxCollider2D>()->size(), (Vector2{0, 0}));
  // The position is reset too, not left at (3, 3).
  EXPECT_EQ(panel->transform().position(), (Vector3{0, 0, 0}));

  SceneObject* bare = SceneObject::Create("Bare");
  bare->transform().SetPosition({3, 3});
  bare->AddComponent<BannerPannelCollider>()->BannerUpdated({320, 50}, {0.5f, 0});
  EXPECT_EQ(bare->transform().position(), (Vector3{3, 3, 0}));
}

TEST(BoxCollider2D, NegativeSidesAreTakenAsZero) {
  auto* box = SceneObject::Create("Box")->AddComponent<BoxCollider2D>();
  box->SetSize({-2, 3});
  EXPECT_EQ(box->size(), (Vector2{0, 3}));
}
