/*
 * Checks that poses, sizes and scene membership pass correctly down the object hierarchy. Most
 * tests build a small tree, change one link or one ancestor and then read a descendant, so the
 * expected numbers are the ancestors' scale, rotation and position applied in turn. The later
 * tests depend on the order of reads and writes, because a read is what refreshes a cached pose
 * and lets the next change be reported.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"

using namespace engine;

namespace {
// Compares with a tolerance, since quarter turns go through floating-point trigonometry and seldom
// land on exact values.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, ParentingKeepsOrResetsTheWorldPosition) {
  Transform& parent = SceneObject::Create("P")->transform();
  parent.SetPosition({10, 5});
  parent.SetLocalScale({2, 2, 1});
  parent.SetLocalEulerAngles({0, 0, 90});

  Transform& kept = SceneObject::Create("Kept")->transform();
  kept.SetPosition({1, 1});
  // With true the local position is solved from the world one: (1,1) less (10,5) is (-9,-4),
  // turned back a quarter is (-4,9), halved is (-2,4.5).
  kept.SetParent(&parent, true);
  ExpectNear(kept.position(), {1, 1});

  Transform& local = SceneObject::Create("Local")->transform();
  local.SetPosition({1, 0});
  // With false the local values stay and the world pose follows: (1,0) doubles to (2,0), turns to
  // (0,2), then shifts by (10,5).
  local.SetParent(&parent, false);
  ExpectNear(local.localPosition(), {1, 0});
  ExpectNear(local.position(), {10, 7});  // rotated a quarter turn, scaled by 2
}

TEST(Transform, SiblingOrderAndLookupByPath) {
  Transform& root = SceneObject::Create("Root")->transform();
  Transform& a = SceneObject::Create("A")->transform();
  Transform& b = SceneObject::Create("B")->transform();
  Transform& leaf = SceneObject::Create("Leaf")->transform();
  a.SetParent(&root);
  b.SetParent(&root);
  leaf.SetParent(&b);
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  b.SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &b);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  // The path starts below the object searched, so it leaves out "Root" itself.
  EXPECT_EQ(root.Find("B/Leaf"), &leaf);
  EXPECT_EQ(root.Find("A/Leaf"), nullptr);
}

TEST(Transform, RefusesACycle) {
  Transform& a = SceneObject::Create("A")->transform();
  Transform& b = SceneObject::Create("B")->transform();
  b.SetParent(&a);
  // b already hangs below a, so this call must leave both links as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST(RectTransform, SizeFollowsAnchorsAndSizeDelta) {
  Screen::SetResolution(800, 600);
  SceneObject* canvas = SceneObject::CreateUI("Canvas");
  canvas->rectTransform()->SetScreenSized(true);
  SceneObject* panel = SceneObject::CreateUI("Panel");
  RectTransform* rt = panel->rectTransform();
  rt->SetParent(&canvas->transform(), false);
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({-20, 400});
  // The anchors span the full 800 in width and nothing in height, so the size is 800 - 20 by 0 +
  // 400. The origin is the pivot: x is -0.5 * 780 and y is -1 * 400.
  EXPECT_EQ(rt->rect(), (Rect{-390, -400, 780, 400}));
  Rect world = rt->worldRect();
  EXPECT_FLOAT_EQ(world.yMax(), 600);  // hangs from the top edge
  EXPECT_FLOAT_EQ(world.x, 10);
}

TEST(Scenes, ChildrenFollowTheirRootIntoThePersistentScene) {
  SceneManager::Register("One", [] { SceneObject::Create("Dies"); });
  SceneManager::Register("Two", [] {});
  ASSERT_TRUE(SceneManager::LoadScene("One"));
  SceneObject* kept = SceneObject::Create("Kept");
  SceneObject* child = SceneObject::Create("Child");
  child->transform().SetParent(&kept->transform());
  // The child must be parented before this call, as only the root is named here.
  World::DontDestroyOnLoad(kept);
  // A Ref can be tested after its object is destroyed, which a plain pointer cannot.
  Ref<SceneObject> dies(SceneObject::Find("Dies"));
  ASSERT_TRUE(dies);

  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  EXPECT_FALSE(dies);
  EXPECT_EQ(SceneObject::Find("Child"), child);
  EXPECT_EQ(child->sceneHandle(), SceneManager::persistentScene().handle());
}

// World poses are cached: each read after a change of the transform, of an
// ancestor or of the parent gives the pose as it stands now.
TEST(Transform, CachedWorldPosesFollowAncestorsAndReparenting) {
  Transform& a = SceneObject::Create("A")->transform();
  Transform& b = SceneObject::Create("B")->transform();
  Transform& c = SceneObject::Create("C")->transform();
  b.SetParent(&a, false);
  c.SetParent(&b, false);
  b.SetLocalPosition({1, 0, 0});
  c.SetLocalPosition({1, 0, 0});
  // Each read here also fills the cache, so the next check fails if a change doesn't invalidate
  // it.
  ExpectNear(c.position(), {2, 0, 0});

  a.SetPosition({0, 3, 0});
  ExpectNear(c.position(), {2, 3, 0});
  a.SetRotationZ(90);
  ExpectNear(c.position(), {0, 5, 0});
  EXPECT_FLOAT_EQ(c.rotationZ(), 90);
  a.SetLocalScale({2, 2, 1});
  // c lies two units along a's turned x axis; doubled, that is 4 above a's y of 3.
  ExpectNear(c.position(), {0, 7, 0});
  EXPECT_EQ(c.lossyScale(), (Vector3{2, 2, 1}));
  ExpectNear(c.TransformPoint({1, 0, 0}), {0, 9, 0});
  ExpectNear(c.InverseTransformPoint({0, 9, 0}), {1, 0, 0});
  b.SetLocalEulerAngles({0, 0, -90});
  EXPECT_FLOAT_EQ(c.rotationZ(), 0);
  // b stands at (0,5), and its turn cancels a's, so c's one unit, still doubled, points right
  // again.
  ExpectNear(c.position(), {2, 5, 0});

  // Under another parent, and then at the root keeping its world pose.
  Transform& d = SceneObject::Create("D")->transform();
  d.SetPosition({-5, 0, 0});
  b.SetParent(&d, false);
  // b keeps its local position and its -90 turn: it stands at (-4,0), with c one unit below it.
  ExpectNear(c.position(), {-4, -1, 0});
  EXPECT_EQ(c.lossyScale(), (Vector3{1, 1, 1}));
  c.SetParent(nullptr, true);
  d.SetPosition({50, 0, 0});
  ExpectNear(c.position(), {-4, -1, 0});
  ExpectNear(b.position(), {51, 0, 0});
}

// The pose listener hears of a watched transform when an ancestor moves
// or its parent changes; it hears once until the pose has been read again.
TEST(Transform, AWatchedTransformTellsOfItsPoseGoingStale) {
  // Static, so that the listener can use it without a capture; its address also serves as the
  // note, and a wrong note would show up as "?".
  static std::vector<std::string> heard;
  Transform::SetPoseListener([](Transform& t, void* note) {
    heard.push_back(t.gameObject().name() + (note == &heard ? "" : "?"));
  });
  Transform& root = SceneObject::Create("Root")->transform();
  Transform& leaf = SceneObject::Create("Leaf")->transform();
  leaf.SetParent(&root, false);
  leaf.Watch(&heard);
  (void)leaf.position();
  root.SetPosition({1, 0, 0});
  // No read came between the two moves, so this one adds nothing to the list.
  root.SetPosition({2, 0, 0});
  EXPECT_EQ(heard, (std::vector<std::string>{"Leaf"}));
  EXPECT_EQ(leaf.position().x, 2);
  root.SetPosition({2, 0, 0});  // no change
  // The world pose is kept, yet the change of parent alone is told; the read just before made a
  // new notice possible.
  leaf.SetParent(nullptr, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"Leaf", "Leaf"}));
  (void)leaf.position();
  // The pose was read just before, so a notice would be due on the next move if the watch still
  // held.
  leaf.Unwatch();
  leaf.SetLocalPosition({7, 0, 0});
  EXPECT_EQ(heard.size(), 2u);
}
