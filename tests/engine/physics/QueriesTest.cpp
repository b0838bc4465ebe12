#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

template <class T>
T* Add(const std::string& name, Vector3 at) {
  SceneObject* o = SceneObject::Create(name);
  o->transform().SetPosition(at);
  return o->AddComponent<T>();
}

std::vector<std::string> NamesAt(Vector2 point, int32_t mask = Physics2D::kDefaultRaycastLayers) {
  std::vector<std::string> out;
  for (Collider2D* c : Physics2D::OverlapPointAll(point, mask)) out.push_back(c->name());
  return out;
}

}  // namespace

TEST(Physics2DQueries, PointQueriesFollowShapeTransformAndOrder) {
  auto* box = Add<BoxCollider2D>("Box", {0, 0, 0});
  box->SetSize({2, 1});
  auto* near = Add<CircleCollider2D>("Near", {0, 0, -1});  // nearer the camera
  near->SetRadius(0.25f);
  auto* tri = Add<PolygonCollider2D>("Tri", {10, 0, 0});
  tri->SetPoints({{0, 0}, {2, 0}, {0, 2}});
  Add<EdgeCollider2D>("Edge", {20, 0, 0});

  struct Case {
    Vector2 point;
    std::vector<std::string> hits;
  };
  const std::vector<Case> cases = {
      {{0, 0}, {"Near", "Box"}}, {{0.9f, 0.4f}, {"Box"}}, {{1.1f, 0}, {}},    {{10.5f, 0.5f}, {"Tri"}},
      {{11.5f, 1.5f}, {}},       {{20, 0}, {}},  // an edge contains nothing
  };
  for (const Case& c : cases) EXPECT_EQ(NamesAt(c.point), c.hits) << c.point.x << "," << c.point.y;

  // Moving, turning and scaling the object, and the offset, move the shape.
  box->transform().SetPosition({5, 5});
  box->transform().SetRotationZ(90);
  box->transform().SetLocalScale({2, 1, 1});
  box->SetOffset({0, 0});
  EXPECT_EQ(NamesAt({5, 6.9f}), (std::vector<std::string>{"Box"}));  // 2 * 2 wide, standing up
  EXPECT_EQ(NamesAt({6.1f, 5}), (std::vector<std::string>{}));
  box->SetOffset({1, 0});
  EXPECT_TRUE(box->OverlapPoint({5, 7.9f}));
  EXPECT_FALSE(box->OverlapPoint({5, 3.5f}));

  // Layers and triggers.
  near->gameObject().SetLayer(Physics2D::kIgnoreRaycastLayer);
  EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{}));
  EXPECT_EQ(NamesAt({0, 0}, Physics2D::kAllLayers), (std::vector<std::string>{"Near"}));
  near->SetIsTrigger(true);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, Physics2D::kAllLayers), nullptr);
  Physics2D::SetQueriesHitTriggers(true);
  near->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, Physics2D::kAllLayers), nullptr);
}

TEST(Physics2DQueries, RaycastHitsTheFirstColliderAlongTheRayOrTheOneItStartsIn) {
  Add<BoxCollider2D>("Far", {6, 0, 0});
  Add<BoxCollider2D>("Mid", {3, 0, 0});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Mid");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));

  // The tap's query: no direction, only the point.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
  hit = Physics2D::Raycast({6.2f, 0.1f}, {0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Far");
  EXPECT_EQ(hit.distance, 0.0f);
}

// Queries between steps see every move made since the last one: of the
// collider's own object, of an ancestor, of a kinematic body it rides on, and
// of its shape; and each is seen by the first query after it.
TEST(Physics2DQueries, AQueryRightAfterAMoveSeesTheNewPose) {
  SceneObject* arm = SceneObject::Create("Arm");
  auto* hand = Add<BoxCollider2D>("Hand", {0, 0, 0});
  hand->transform().SetParent(&arm->transform(), false);
  hand->transform().SetLocalPosition({2, 0, 0});
  SceneObject* cart = SceneObject::Create("Cart");
  cart->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* load = Add<CircleCollider2D>("Load", {0, 5, 0});
  load->transform().SetParent(&cart->transform());
  World::Step(1.0f / 60);
  EXPECT_EQ(NamesAt({2, 0}), (std::vector<std::string>{"Hand"}));
  EXPECT_EQ(NamesAt({0, 5}), (std::vector<std::string>{"Load"}));

  arm->transform().SetPosition({10, 0});
  EXPECT_EQ(NamesAt({2, 0}), (std::vector<std::string>{}));
  EXPECT_EQ(NamesAt({12, 0}), (std::vector<std::string>{"Hand"}));
  arm->transform().SetRotationZ(90);
  EXPECT_EQ(NamesAt({10, 2}), (std::vector<std::string>{"Hand"}));
  EXPECT_NEAR(hand->bounds().y + hand->bounds().height / 2, 2, 1e-3f);
  arm->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(NamesAt({10, 4}), (std::vector<std::string>{"Hand"}));
  EXPECT_NEAR(hand->bounds().width, 2, 0.03f);  // Box2D rounds polygons by a skin
  hand->SetSize({4, 4});
  EXPECT_NEAR(hand->bounds().width, 8, 0.03f);

  cart->transform().SetPosition({-6, 0});
  EXPECT_EQ(NamesAt({0, 5}), (std::vector<std::string>{}));
  EXPECT_EQ(NamesAt({-6, 5}), (std::vector<std::string>{"Load"}));
  EXPECT_TRUE(load->OverlapPoint({-6, 5.4f}));

  // Re-parented under the cart: the hand rides on the cart's body.
  hand->transform().SetParent(&cart->transform(), false);
  EXPECT_EQ(hand->attachedRigidbody(), cart->GetComponent<Rigidbody2D>());
  EXPECT_EQ(NamesAt({-2, 0}), (std::vector<std::string>{"Hand"}));
  World::Step(1.0f / 60);
  EXPECT_EQ(NamesAt({-2, 0}), (std::vector<std::string>{"Hand"}));
}
