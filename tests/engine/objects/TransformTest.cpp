#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"

using namespace engine;

namespace {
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
  kept.SetParent(&parent, true);
  ExpectNear(kept.position(), {1, 1});

  Transform& local = SceneObject::Create("Local")->transform();
  local.SetPosition({1, 0});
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
  EXPECT_EQ(root.Find("B/Leaf"), &leaf);
  EXPECT_EQ(root.Find("A/Leaf"), nullptr);
}

TEST(Transform, RefusesACycle) {
  Transform& a = SceneObject::Create("A")->transform();
  Transform& b = SceneObject::Create("B")->transform();
  b.SetParent(&a);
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
  World::DontDestroyOnLoad(kept);
  Ref<SceneObject> dies(SceneObject::Find("Dies"));
  ASSERT_TRUE(dies);

  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  EXPECT_FALSE(dies);
  EXPECT_EQ(SceneObject::Find("Child"), child);
  EXPECT_EQ(child->sceneHandle(), SceneManager::persistentScene().handle());
}
