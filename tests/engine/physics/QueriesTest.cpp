#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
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

// The same, kept in `made` to be taken down.
template <class T>
T* Add(std::vector<Ref<SceneObject>>& made, const std::string& name, Vector3 at) {
  T* c = Add<T>(name, at);
  made.emplace_back(&c->gameObject());
  return c;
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

// Point queries answer from a grid of the fixtures' boxes: over a scene of
// every kind of collider (small and huge, turned, triggers, other layers,
// disabled, riding on moving bodies), each answer is the tree's, in order.
TEST(Physics2DQueries, ThePointGridAnswersAsTheTreeDoes) {
  std::mt19937 random(2026);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  std::vector<Vector2> centres;
  for (int i = 0; i < 300; ++i) {
    // A few depths only, so that many hits tie on depth and order by age.
    const Vector3 at{uniform(-20, 20), uniform(-20, 20), static_cast<float>(i % 3)};
    Collider2D* c = nullptr;
    switch (i % 4) {
      case 0: {
        auto* box = Add<BoxCollider2D>("Box" + std::to_string(i), at);
        box->SetSize({uniform(0.2f, 2), uniform(0.2f, 2)});
        c = box;
        break;
      }
      case 1: {
        auto* circle = Add<CircleCollider2D>("Circle" + std::to_string(i), at);
        circle->SetRadius(uniform(0.1f, 1));
        c = circle;
        break;
      }
      case 2: {
        auto* tri = Add<PolygonCollider2D>("Tri" + std::to_string(i), at);
        tri->SetPoints({{0, 0}, {uniform(0.5f, 2), 0}, {0, uniform(0.5f, 2)}});
        c = tri;
        break;
      }
      default: {
        auto* box = Add<BoxCollider2D>("Wide" + std::to_string(i), at);
        // Now and then one spanning much of the scene.
        box->SetSize(i % 20 == 3 ? Vector2{uniform(20, 60), uniform(1, 30)} : Vector2{uniform(1, 4), 0.3f});
        c = box;
        break;
      }
    }
    c->transform().SetRotationZ(i % 5 == 0 ? uniform(0, 360) : 0);
    if (i % 7 == 0) c->SetIsTrigger(true);
    if (i % 6 == 1) c->gameObject().SetLayer(i % 12 == 1 ? Physics2D::kIgnoreRaycastLayer : 5);
    if (i % 11 == 0) c->SetEnabled(false);
    if (i % 13 == 0) c->gameObject().SetActive(false);
    if (i % 17 == 0) {
      auto* body = c->gameObject().AddComponent<Rigidbody2D>();
      body->SetGravityScale(0);
      body->SetVelocity({uniform(-30, 30), uniform(-30, 30)});
    }
    if (i % 19 == 0) c->gameObject().AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    centres.push_back({at.x, at.y});
  }
  World::Step(1.0f / 60);  // the moving bodies' boxes now span their moves

  std::vector<Vector2> points = centres;
  for (int i = 0; i < 200; ++i) points.push_back({uniform(-25, 25), uniform(-25, 25)});
  for (int i = 0; i < 20; ++i) points.push_back({uniform(-500, 500), uniform(-500, 500)});  // mostly off the grid
  size_t hits = 0, stacked = 0;
  for (bool triggers : {true, false}) {
    Physics2D::SetQueriesHitTriggers(triggers);
    for (int32_t mask : {Physics2D::kDefaultRaycastLayers, Physics2D::kAllLayers, int32_t{1} << 5})
      for (Vector2 p : points) {
        const std::vector<Collider2D*> grid = PhysicsWorld2D::OverlapPointAll(p, mask);
        ASSERT_EQ(grid, PhysicsWorld2D::OverlapPointAllThroughTree(p, mask)) << p.x << "," << p.y << " mask " << mask;
        hits += grid.size();
        stacked += grid.size() > 1;
      }
  }
  Physics2D::SetQueriesHitTriggers(true);
  // The scene is dense enough to test something.
  EXPECT_GT(hits, points.size());
  EXPECT_GT(stacked, points.size() / 4);
}

// Whatever moved, came, went or changed shape since the grid was built is
// seen by the very next point query.
TEST(Physics2DQueries, TheVeryNextPointQuerySeesEachChange) {
  struct Case {
    std::string change;
    std::function<void(BoxCollider2D&)> setup;
    std::function<void(BoxCollider2D&)> act;
    Vector2 point;
    bool before, after;
  };
  const auto none = [](BoxCollider2D&) {};
  std::vector<Ref<SceneObject>> made;  // taken down after each case
  const std::vector<Case> cases = {
      {"moved by its transform", none, [](BoxCollider2D& b) { b.transform().SetPosition({10, 0}); }, {10, 0}, false,
       true},
      {"moved away", none, [](BoxCollider2D& b) { b.transform().SetPosition({10, 0}); }, {0, 0}, true, false},
      {"moved far off", none, [](BoxCollider2D& b) { b.transform().SetPosition({900, -900}); }, {900, -900}, false,
       true},
      {"turned", none, [](BoxCollider2D& b) { b.transform().SetRotationZ(90); }, {0, 1.5f}, false, true},
      {"grown", none, [](BoxCollider2D& b) { b.SetSize({8, 0.5f}); }, {3.5f, 0}, false, true},
      {"added", none, [&](BoxCollider2D&) { Add<BoxCollider2D>(made, "Box", {0, 6, 0}); }, {0, 6}, false, true},
      {"destroyed", none, [](BoxCollider2D& b) { World::DestroyImmediate(&b.gameObject()); }, {0, 0}, true, false},
      {"disabled", none, [](BoxCollider2D& b) { b.SetEnabled(false); }, {0, 0}, true, false},
      {"moved after the first of its object's two colliders left",
       [](BoxCollider2D& b) { b.gameObject().AddComponent<BoxCollider2D>(); },
       [](BoxCollider2D& b) {
         SceneObject& object = b.gameObject();
         World::DestroyImmediate(&b);
         object.transform().SetPosition({10, 0});
       },
       {10, 0}, false, true},
      {"deactivated", none, [](BoxCollider2D& b) { b.gameObject().SetActive(false); }, {0, 0}, true, false},
      {"stepped on its velocity",
       [](BoxCollider2D& b) {
         auto* body = b.gameObject().AddComponent<Rigidbody2D>();
         body->SetGravityScale(0);
         body->SetVelocity({1 / Time::fixedDeltaTime(), 0});  // a unit a step
       },
       [](BoxCollider2D&) { World::Step(Time::fixedDeltaTime()); }, {2.5f, 0}, false, true},
      {"driven by its transform",
       [](BoxCollider2D& b) { b.gameObject().AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic); },
       [](BoxCollider2D& b) {
         b.transform().SetPosition({1, 0});
         World::Step(Time::fixedDeltaTime());
       },
       {2.5f, 0}, false, true},
  };
  for (const Case& c : cases) {
    // Others around it, so that the grid has many cells.
    for (int i = 0; i < 30; ++i)
      (Add<CircleCollider2D>(made, "Other", {i % 6 * 3.0f - 8, i / 6 * 3.0f + 10, 0}));
    auto* box = Add<BoxCollider2D>(made, "Box", {0, 0, 0});
    box->SetSize({4, 0.5f});
    c.setup(*box);
    EXPECT_EQ(!NamesAt(c.point).empty(), c.before) << c.change;
    c.act(*box);
    EXPECT_EQ(!NamesAt(c.point).empty(), c.after) << c.change;
    for (const Ref<SceneObject>& root : made)
      if (root) World::DestroyImmediate(root.get());
    made.clear();
  }
}
