#include "framework/ui/KeyListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "foundation/core/ServiceContainer.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"

using engine::Input;
using engine::KeyCode;
using engine::World;
using QEV::KeyListener;
using QEV::SceneManagement::SceneLoaderBase;

namespace {

using KeyAction = engine::Delegate<void(KeyCode)>;

std::vector<KeyCode> g_pressed;
void Record(KeyCode key) { g_pressed.push_back(key); }

// A press that goes down on the next frame and up on the one after.
void Press(KeyCode key) {
  Input::InjectKeyDown(key);
  World::Step(0.016f);
  Input::InjectKeyUp(key);
  World::Step(0.016f);
}

// A switch that stays registered until the test completes it.
class HeldSwitch : public QEV::SceneManagement::TransitionHandler {
 public:
  HeldSwitch() : TransitionHandler(0) {}

 protected:
  void PrepareTransition() override {}
  engine::EnumeratorPtr LoadAction() override { return nullptr; }
};

TEST(KeyListener, TheAgentPollsOnlyWhileSomebodyListensAndKeysAreListed) {
  KeyListener::CheckAgent();  // made with nobody listening: it sleeps
  ASSERT_TRUE(KeyListener::agent);
  EXPECT_EQ(&KeyListener::agent->gameObject(), QEV::ServiceContainer::gameObject());
  EXPECT_FALSE(KeyListener::agent->enabled());

  KeyListener::OnKeyPressed += &Record;
  EXPECT_TRUE(KeyListener::agent->enabled());
  KeyListener::OnKeyPressed += &Record;  // no duplicates
  Press(KeyCode::Escape);
  EXPECT_EQ(g_pressed, std::vector<KeyCode>{KeyCode::Escape});

  KeyListener::RemoveKey(KeyCode::Escape);  // the list is empty now
  EXPECT_FALSE(KeyListener::agent->enabled());
  KeyListener::AddKey(KeyCode::Return);
  EXPECT_TRUE(KeyListener::agent->enabled());
  Press(KeyCode::Escape);
  Press(KeyCode::Return);
  EXPECT_EQ(g_pressed, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Return}));

  KeyListener::OnKeyPressed -= &Record;  // the last listener goes
  EXPECT_FALSE(KeyListener::agent->enabled());
  Press(KeyCode::Return);
  EXPECT_EQ(g_pressed.size(), 2u);
  EXPECT_EQ(QEV::ServiceContainer::gameObject()->GetComponents<KeyListener>().size(), 1u);
}

TEST(KeyListener, ListedKeysReachTheListenersOncePerPressInListOrder) {
  EXPECT_EQ(KeyListener::keys(), std::list<KeyCode>{KeyCode::Escape});
  KeyListener::AddKey(KeyCode::Escape);  // listed already
  EXPECT_EQ(KeyListener::keys().size(), 1u);

  std::vector<KeyCode> handler;
  int throws = 0;
  engine::LogCapture log;
  KeyListener::OnKeyPressed += [&](KeyCode) {
    ++throws;
    throw std::runtime_error("key listener broke");
  };
  KeyListener::AddKey(KeyCode::F12, KeyAction([&](KeyCode key) { handler.push_back(key); }));
  EXPECT_EQ(KeyListener::keys(), (std::list<KeyCode>{KeyCode::Escape, KeyCode::F12}));

  Press(KeyCode::F12);
  Press(KeyCode::Space);  // not listed
  Input::InjectKeyDown(KeyCode::F12);  // both in one frame: list order
  Input::InjectKeyDown(KeyCode::Escape);
  World::RunFrames(3, 0.016f);  // held keys are not pressed again
  EXPECT_EQ(handler, (std::vector<KeyCode>{KeyCode::F12, KeyCode::Escape, KeyCode::F12}));
  EXPECT_EQ(throws, 1);  // logged and dropped at its first call
  EXPECT_EQ(log.Count("key listener broke"), 1);
}

TEST(KeyListener, ABackKeyDuringASceneSwitchDoesNothing) {
  KeyListener::OnKeyPressed += &Record;
  auto held = std::make_shared<HeldSwitch>();
  ASSERT_EQ(SceneLoaderBase::ApplyTransition(held), held);
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());

  Press(KeyCode::Escape);
  Input::InjectKeyDown(KeyCode::Escape);  // still down when the switch ends
  World::Step(0.016f);
  SceneLoaderBase::CompleteTransition(held.get());
  World::Step(0.016f);
  Input::InjectKeyUp(KeyCode::Escape);
  World::Step(0.016f);
  EXPECT_TRUE(g_pressed.empty());

  Press(KeyCode::Escape);
  Press(KeyCode::Escape);
  EXPECT_EQ(g_pressed, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Escape}));
}

// Runs with the default order, so before the key listener in each frame.
class SceneProbe : public engine::Component {
 public:
  std::vector<bool> handledBefore;
  bool handledThisFrame = false;

 protected:
  void Update() override {
    handledBefore.push_back(handledThisFrame);
    handledThisFrame = false;
  }
};

TEST(KeyListener, PollsAfterTheScenesOwnComponents) {
  // The probe is made after the agent, so creation order alone would put it last.
  SceneProbe* probe = nullptr;
  KeyListener::OnKeyPressed += KeyAction([&probe](KeyCode) { probe->handledThisFrame = true; });
  probe = engine::SceneObject::Create("Probe")->AddComponent<SceneProbe>();
  Input::InjectKeyDown(KeyCode::Escape);
  World::RunFrames(2, 0.016f);
  EXPECT_EQ(probe->handledBefore, (std::vector<bool>{false, true}));
}

}  // namespace
