/*
 * Checks that parent, child and root lists agree while transforms are reparented, reordered and
 * destroyed. Objects join the active scene's root list in creation order; the tests then change
 * the hierarchy, compare the list through RootNames, and let ExpectIndexesMatch look each
 * transform up at the index it reports. SetParent is expected to keep the world position and
 * recompute the local one. Changes show at once, except for a deferred Destroy, which needs a
 * World::Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"

namespace engine {
namespace {

// Reads the active scene only, so a root moved away by DontDestroyOnLoad is missing from the
// result.
std::vector<std::string> RootNames() {
  std::vector<std::string> names;
  for (SceneObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(root->name());
  return names;
}

// Compares x and y within 1e-4, which leaves room for rounding when a position is derived from the
// parent's; z takes no part.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// Every child and root answers the index at which its parent (or scene) lists it.
void ExpectIndexesMatch(const std::vector<Transform*>& transforms) {
  // Pass only live transforms that are children or roots of the active scene: a root of another
  // scene is not in the list searched here.
  for (Transform* t : transforms) {
    SCOPED_TRACE(t->gameObject().name());
    if (Transform* parent = t->parent()) {
      EXPECT_EQ(parent->GetChild(t->GetSiblingIndex()), t);
    } else {
      const auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
      const int index = t->GetSiblingIndex();
      // These are ASSERTs because the index is used on the vector below. A failure leaves the
      // helper, so later transforms go unchecked.
      ASSERT_GE(index, 0);
      ASSERT_LT(index, static_cast<int>(roots.size()));
      EXPECT_EQ(roots[static_cast<size_t>(index)], &t->gameObject());
    }
  }
}

TEST(Reparenting, FromOneParentToAnotherAndBackToTheRoot) {
  Transform& first = SceneObject::Create("First")->transform();
  Transform& second = SceneObject::Create("Second")->transform();
  Transform& child = SceneObject::Create("Child")->transform();
  Transform& last = SceneObject::Create("Last")->transform();
  first.SetPosition({10, 0});
  second.SetPosition({0, 20});
  child.SetPosition({3, 4});
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"First", "Second", "Child", "Last"}));

  child.SetParent(&first);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"First", "Second", "Last"}));
  // Last moves from index 3 to 2 as Child leaves the root list.
  EXPECT_EQ(last.GetSiblingIndex(), 2);
  // The world position stays (3, 4), so the local one is (3 - 10, 4 - 0) = (-7, 4).
  ExpectNear(child.localPosition(), {-7, 4});

  child.SetParent(&second);
  EXPECT_EQ(first.childCount(), 0);
  ASSERT_EQ(second.childCount(), 1);
  EXPECT_EQ(second.GetChild(0), &child);
  EXPECT_EQ(child.parent(), &second);
  ExpectNear(child.position(), {3, 4});
  // Relative to Second at (0, 20) the same world point is (3 - 0, 4 - 20) = (3, -16).
  ExpectNear(child.localPosition(), {3, -16});

  child.SetParent(nullptr);
  EXPECT_EQ(second.childCount(), 0);
  EXPECT_EQ(child.parent(), nullptr);
  // A transform without a parent is its own root.
  EXPECT_EQ(&child.root()->gameObject(), &child.gameObject());
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"First", "Second", "Last", "Child"})) << "a new root goes last";
  ExpectNear(child.position(), {3, 4});
  ExpectNear(child.localPosition(), {3, 4});
  ExpectIndexesMatch({&first, &second, &child, &last});
}

TEST(Reparenting, RootSiblingIndexesMoveLikeChildIndexes) {
  Transform& a = SceneObject::Create("A")->transform();
  Transform& b = SceneObject::Create("B")->transform();
  Transform& c = SceneObject::Create("C")->transform();
  EXPECT_EQ(c.GetSiblingIndex(), 2);

  // C goes from index 2 to 0, which pushes A to 1 and B to 2.
  c.SetAsFirstSibling();
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  a.SetSiblingIndex(99);  // past the end: last
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"C", "B", "A"}));
  b.SetSiblingIndex(-3);  // before the start: first
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"B", "C", "A"}));
  ExpectIndexesMatch({&a, &b, &c});

  // A destroyed root no longer counts; the others close up at once.
  World::DestroyImmediate(&b.gameObject());
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"C", "A"}));
  EXPECT_EQ(c.GetSiblingIndex(), 0);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
}

// Roots leave the scene's list out of order (destroyed, parented, kept
// across loads) while others join and move: the list keeps its order and
// every index stays right, through the gaps left behind and their closing.
TEST(Reparenting, RootsRemovedOutOfOrderKeepTheRootListInOrder) {
  std::vector<Transform*> roots;
  for (int i = 0; i < 12; ++i) roots.push_back(&SceneObject::Create("R" + std::to_string(i))->transform());
  auto name = [&](int i) { return "R" + std::to_string(i); };
  // Leaves 1, 2, 4, 5, 6, 8, 9 and 10. Then 5 goes under 2 and 9 goes to the persistent scene, so
  // six roots remain.
  for (int i : {3, 7, 0, 11}) World::DestroyImmediate(&roots[static_cast<size_t>(i)]->gameObject());
  roots[5]->SetParent(roots[2]);
  World::DontDestroyOnLoad(&roots[9]->gameObject());
  EXPECT_EQ(RootNames(), (std::vector<std::string>{name(1), name(2), name(4), name(6), name(8), name(10)}));
  // Here 5 is checked as a child of 2. 9 is left out because it is no longer a root of the active
  // scene, and the destroyed ones because their pointers are dead.
  ExpectIndexesMatch({roots[1], roots[2], roots[4], roots[5], roots[6], roots[8], roots[10]});

  // Late joins behind 10, 8 jumps to the front, and 5 returns as a root behind Late, not to its
  // former place.
  Transform& late = SceneObject::Create("Late")->transform();
  roots[8]->SetAsFirstSibling();
  roots[5]->SetParent(nullptr);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{name(8), name(1), name(2), name(4), name(6), name(10), "Late", name(5)}));
  // 2 can be destroyed without taking 5 along only because 5 was moved back to the root above.
  for (int i : {1, 10, 4, 6, 2}) World::DestroyImmediate(&roots[static_cast<size_t>(i)]->gameObject());
  EXPECT_EQ(RootNames(), (std::vector<std::string>{name(8), "Late", name(5)}));
  ExpectIndexesMatch({roots[8], &late, roots[5]});
  // With three roots, index 2 is the last place: Late moves from 1 to 2 and 5 closes up to 1.
  late.SetSiblingIndex(2);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{name(8), name(5), "Late"}));
  EXPECT_EQ(SceneManager::persistentScene().rootCount(), 1);
}

TEST(Reparenting, AChildDestroyedThisFrameKeepsItsPlaceUntilTheFrameEnds) {
  Transform& parent = SceneObject::Create("Parent")->transform();
  std::vector<Transform*> children;
  for (const char* name : {"A", "B", "C"}) {
    children.push_back(&SceneObject::Create(name)->transform());
    children.back()->SetParent(&parent);
  }
  World::Destroy(&children[0]->gameObject());
  EXPECT_EQ(parent.childCount(), 3);
  // The order becomes C, A, B: A is due for destruction but still counts and shifts like the
  // others.
  children[2]->SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(1), children[0]);
  ExpectIndexesMatch(children);

  World::Step(0.1f);
  ASSERT_EQ(parent.childCount(), 2);
  EXPECT_EQ(parent.GetChild(0), children[2]);
  EXPECT_EQ(parent.GetChild(1), children[1]);
  // A's pointer is dead after the step, so only the two survivors are passed.
  ExpectIndexesMatch({children[1], children[2]});
}

}  // namespace
}  // namespace engine
