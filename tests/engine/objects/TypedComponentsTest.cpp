#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

using namespace engine;

namespace {

class Listener {
 public:
  virtual ~Listener() = default;
};
class Base : public Component {};
class Derived final : public Base {};
class Heard final : public Component, public Listener {};
class Other final : public Component {};

// What a scan of every component finds: the reference for the typed lists.
template <class T>
std::vector<T*> Scan() {
  std::vector<T*> out;
  for (Component* c : World::AllComponents())
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

void ExpectListsMatchAScan() {
  EXPECT_EQ(World::AllComponentsOf<Base>(), Scan<Base>());
  EXPECT_EQ(World::AllComponentsOf<Derived>(), Scan<Derived>());
  EXPECT_EQ(World::AllComponentsOf<Listener>(), Scan<Listener>());
  EXPECT_EQ(World::AllComponentsOf<Other>(), Scan<Other>());
  for (Component* c : World::AllComponents()) {
    EXPECT_EQ(CachedCast<Base>(c), dynamic_cast<Base*>(c));
    EXPECT_EQ(CachedCast<Derived>(c), dynamic_cast<Derived*>(c));
    EXPECT_EQ(CachedCast<Listener>(c), dynamic_cast<Listener*>(c));
    EXPECT_EQ(CachedCast<const Other>(static_cast<const Component*>(c)), dynamic_cast<const Other*>(c));
  }
}

}  // namespace

// Components come and go between look-ups (added one by one and in bursts,
// destroyed at once and at the frame's end, enough of them for the dead to
// be cleared out of the creation list); every look-up gives what a scan of
// all components gives, in creation order, derived types and interfaces too.
TEST(TypedComponents, ListsFollowAddsAndDestroysInCreationOrder) {
  std::mt19937 random(7);
  std::vector<SceneObject*> objects;
  EXPECT_TRUE(World::AllComponentsOf<Base>().empty());
  for (int round = 0; round < 100; ++round) {
    const int adds = static_cast<int>(random() % 12);
    for (int i = 0; i < adds; ++i) {
      SceneObject* o = SceneObject::Create("O");
      const auto kind = random() % 4;
      if (kind == 0) o->AddComponent<Base>();
      if (kind == 1) o->AddComponent<Derived>();
      if (kind == 2) o->AddComponent<Heard>();
      if (kind == 3) {
        o->AddComponent<Other>();
        o->AddComponent<Derived>();
      }
      objects.push_back(o);
    }
    if (round % 3 == 0) ExpectListsMatchAScan();  // some rounds add twice before a look
    const int removals = static_cast<int>(random() % 12);
    for (int i = 0; i < removals && !objects.empty(); ++i) {
      const size_t at = random() % objects.size();
      if (random() % 2)
        World::DestroyImmediate(objects[at]);
      else
        World::Destroy(objects[at]);
      objects.erase(objects.begin() + static_cast<long>(at));
    }
    World::Step(1.0f / 60.0f);
    ExpectListsMatchAScan();
  }
  EXPECT_EQ(CachedCast<Base>(static_cast<Component*>(nullptr)), nullptr);
}
