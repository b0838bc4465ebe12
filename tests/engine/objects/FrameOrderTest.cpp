// The frame keeps its ordered list of components between frames; these tests
// make sure every change that matters reaches it, between frames and during a
// phase.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Probe : public Component {
 public:
  explicit Probe(std::string tag, int order = 0) : tag_(std::move(tag)) { SetExecutionOrder(order); }
  using Component::SetExecutionOrder;
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    g_calls.push_back(tag_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }

 private:
  std::string tag_;
};

std::vector<std::string> Frame() {
  g_calls.clear();
  World::Step(0.1f);
  return std::exchange(g_calls, {});
}

std::vector<std::string> Updates() {
  std::vector<std::string> out;
  for (auto& call : Frame())
    if (call.ends_with(".Update")) out.push_back(call.substr(0, call.find('.')));
  return out;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(FrameOrder, FollowsEveryChangeMadeBetweenFrames) {
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  SceneObject* c = SceneObject::Create("C");
  Probe* pa = a->AddComponent<Probe>("a");
  b->AddComponent<Probe>("b");
  Probe* pc = c->AddComponent<Probe>("c");
  EXPECT_EQ(Updates(), (Names{"a", "b", "c"}));

  pc->SetExecutionOrder(-1);
  EXPECT_EQ(Updates(), (Names{"c", "a", "b"}));

  SceneObject* hidden = SceneObject::Create("Hidden");
  hidden->SetActive(false);
  b->transform().SetParent(&hidden->transform());
  EXPECT_EQ(Updates(), (Names{"c", "a"}));

  pa->SetEnabled(false);
  hidden->SetActive(true);
  EXPECT_EQ(Updates(), (Names{"c", "b"}));

  b->transform().SetParent(nullptr);
  hidden->SetActive(false);
  pa->SetEnabled(true);
  EXPECT_EQ(Updates(), (Names{"c", "a", "b"}));

  World::DestroyImmediate(c);
  c = SceneObject::Create("C2");
  c->AddComponent<Probe>("d", -1);
  Frame();  // d starts
  EXPECT_EQ(Updates(), (Names{"d", "a", "b"}));

  // New components go after the ones of the same order, before later orders.
  a->AddComponent<Probe>("f", 5);
  b->AddComponent<Probe>("e", 0);
  Frame();
  EXPECT_EQ(Updates(), (Names{"d", "a", "b", "e", "f"}));
}

TEST(FrameOrder, AGrandchildFollowsItsGrandparentsActiveFlag) {
  SceneObject* top = SceneObject::Create("Top");
  SceneObject* middle = SceneObject::Create("Middle");
  SceneObject* leaf = SceneObject::Create("Leaf");
  middle->transform().SetParent(&top->transform());
  leaf->transform().SetParent(&middle->transform());
  leaf->AddComponent<Probe>("leaf");
  EXPECT_EQ(Updates(), (Names{"leaf"}));

  top->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_EQ(Updates(), (Names{}));

  middle->transform().SetParent(nullptr);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(Updates(), (Names{"leaf"}));
}

TEST(FrameOrder, ChangesDuringAPhaseKeepTheSnapshotRules) {
  SceneObject* object = SceneObject::Create("A");
  Probe* first = object->AddComponent<Probe>("first", -1);
  SceneObject* other = SceneObject::Create("B");
  Probe* doomed = other->AddComponent<Probe>("doomed");
  SceneObject* third = SceneObject::Create("C");
  Probe* sleeper = third->AddComponent<Probe>("sleeper");
  Frame();  // all started
  sleeper->SetEnabled(false);

  // An earlier Update destroys one component and enables another: the
  // destroyed one is skipped at once; the enabled one waits for the next
  // phase (its LateUpdate), as it was not in this phase's list.
  first->onUpdate = [&] {
    World::DestroyImmediate(doomed);
    sleeper->SetEnabled(true);
    first->onUpdate = nullptr;
  };
  EXPECT_EQ(Frame(), (Names{"first.Update", "first.LateUpdate", "sleeper.LateUpdate"}));
  EXPECT_EQ(Frame(), (Names{"first.Update", "sleeper.Update", "first.LateUpdate", "sleeper.LateUpdate"}));

  // Deactivating an object during Update stops its later components at once.
  third->transform().SetParent(&object->transform());
  first->onUpdate = [&] { object->SetActive(false); };
  EXPECT_EQ(Frame(), (Names{"first.Update"}));
}
