/*
 * Checks when component hooks fire and when objects, components and handles die, with frames
 * advanced by hand through World. Recorder components append each hook call to the shared g_calls,
 * and Take returns that log and empties it, so an expectation covers just the calls made since the
 * last Take. The lifecycle tests compare whole call lists, which makes a missing, extra or
 * misplaced hook fail alike. The destruction tests hold Ref handles and ask before and after a
 * frame whether they still reach their target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records its lifecycle calls as "<tag>.<hook>".
class Recorder : public Component {
 public:
  // The order is set in the constructor, so it is in place before a hook can run. Lower values
  // update first: -5 comes before 0, and 0 before 100.
  explicit Recorder(std::string tag, int order = 0) : tag_(std::move(tag)) { SetExecutionOrder(order); }
  bool throwInUpdate = false;

 protected:
  void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag_ + ".Start"); }
  void Update() override {
    g_calls.push_back(tag_ + ".Update");
    // The call is logged before the throw, so a throwing component still shows up in g_calls.
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

// Calling this and dropping the result discards the calls made during setup.
std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

}  // namespace

TEST(Lifecycle, HooksRunInOrderOverAComponentsLife) {
  SceneObject* object = SceneObject::Create("A");
  Recorder* r = object->AddComponent<Recorder>("r");
  // No frame has run yet: on an active object, Awake and OnEnable run inside AddComponent.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

  World::Step(0.1f);
  // Start waits for the component's first frame and runs once; the second step logs just Update
  // and LateUpdate.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  World::Step(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate"}));

  object->SetActive(false);
  // A frame on an inactive object adds nothing to the log. Coming back brings OnEnable, but
  // neither Awake nor Start again.
  World::Step(0.1f);
  object->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));

  r->SetEnabled(false);
  World::Step(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));

  World::DestroyImmediate(object);
  // The component was already disabled, so OnDisable is not repeated before OnDestroy.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDestroy"}));
}

TEST(Lifecycle, CreationWaitsUntilTheObjectIsFirstActiveInTheHierarchy) {
  SceneObject* parent = SceneObject::Create("Parent");
  parent->SetActive(false);
  SceneObject* child = SceneObject::Create("Child");
  // The child's own active flag stays set; the inactive parent alone holds Awake back. Parenting
  // has to come before AddComponent, which would otherwise run Awake at once.
  child->transform().SetParent(&parent->transform());
  child->AddComponent<Recorder>("c");
  World::Step(0.1f);
  EXPECT_TRUE(Take().empty());

  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST(Lifecycle, EachFrameCallsFollowExecutionOrderAndSurviveAThrowingComponent) {
  SceneObject* object = SceneObject::Create("A");
  object->AddComponent<Recorder>("late", 100);
  Recorder* early = object->AddComponent<Recorder>("early", -5);
  object->AddComponent<Recorder>("mid", 0);
  early->throwInUpdate = true;
  World::Step(0.1f);
  // Drops the first frame, with its Awake, OnEnable and Start calls. That frame's exception also
  // falls before LogCapture exists, so exactly one is counted below.
  Take();
  LogCapture log;
  World::Step(0.1f);
  auto calls = Take();
  std::vector<std::string> updates;
  for (auto& c : calls)
    if (c.ends_with(".Update")) updates.push_back(c);
  EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "mid.Update", "late.Update"}));
  ASSERT_EQ(log.OfType(LogType::Exception).size(), 1u);
  EXPECT_NE(log.OfType(LogType::Exception)[0].message.find("boom"), std::string::npos);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void Update() override {
      if (!spawned) spawned = gameObject().AddComponent<Recorder>("new");
    }
    Recorder* spawned = nullptr;
  };
  SceneObject::Create("A")->AddComponent<Spawner>();
  World::Step(0.1f);
  // Awake and OnEnable run inside the Spawner's Update, but the newcomer sits out the rest of that
  // frame, LateUpdate included.
  EXPECT_EQ(Take(), (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
  World::Step(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST(Destruction, HandlesGoDeadAndDeferredDestroyWaitsForTheFrameEnd) {
  SceneObject* parent = SceneObject::Create("Parent");
  SceneObject* child = SceneObject::Create("Child");
  child->transform().SetParent(&parent->transform());
  Ref<Recorder> component(child->AddComponent<Recorder>("c"));
  Ref<SceneObject> childRef(child), parentRef(parent);

  World::Destroy(parent);
  // Destroy only schedules the removal, so the handle stays valid until the step ends; the child
  // and its component then go with the parent.
  EXPECT_TRUE(parentRef);
  World::Step(0.1f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(component);
  EXPECT_TRUE(component == nullptr);
}

TEST(Destruction, DelayedDestroyUsesScaledTime) {
  Ref<SceneObject> object(SceneObject::Create("A"));
  World::Destroy(object.get(), 0.5f);
  // Three frames make 0.3 s, short of the 0.5 s delay; three more make 0.6 s and pass it.
  World::RunFrames(3, 0.1f);
  EXPECT_TRUE(object);
  World::RunFrames(3, 0.1f);
  EXPECT_FALSE(object);
}

TEST(Destruction, DestroyedComponentLeavesItsObjectAndIsSkippedAtOnce) {
  SceneObject* object = SceneObject::Create("A");
  Recorder* r = object->AddComponent<Recorder>("r");
  World::Step(0.1f);
  Take();
  World::Destroy(r);
  // The lookup stops finding the component before a frame has run, and the next step logs no
  // Update for it.
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  World::Step(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(object->components().size(), 1u);  // the transform stays
}

TEST(Destruction, AStaleHandleDoesNotReachANewObjectInTheSameSlot) {
  Ref<SceneObject> old(SceneObject::Create("Old"));
  World::DestroyImmediate(old.get());
  World::Step(0.1f);
  Ref<SceneObject> fresh(SceneObject::Create("Fresh"));
  // The old handle must stay dead and differ from the new one, even where both objects have used
  // the same slot.
  EXPECT_FALSE(old);
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(old == fresh);
}
