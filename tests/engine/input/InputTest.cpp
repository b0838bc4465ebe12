#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

using namespace engine;

namespace {

// What a component sees of one key in its Update.
struct KeySample {
  bool down, held, up;
  bool operator==(const KeySample&) const = default;
};

class KeyProbe : public Component {
 public:
  KeyCode key = KeyCode::Escape;
  std::vector<KeySample> seen;
  // Injected from inside a frame: must wait for the next frame's start.
  bool pressDuringUpdate = false;

 protected:
  void Update() override {
    seen.push_back({Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)});
    if (pressDuringUpdate) {
      pressDuringUpdate = false;
      Input::InjectKeyDown(key);
    }
  }
};

constexpr KeySample kIdle{false, false, false};
constexpr KeySample kDown{true, true, false};
constexpr KeySample kHeld{false, true, false};
constexpr KeySample kUp{false, false, true};

TEST(Input, AnInjectedKeyIsDownForTheNextFrameOnlyAndHeldUntilReleased) {
  auto* probe = SceneObject::Create("Probe")->AddComponent<KeyProbe>();
  World::Step(0.016f);
  Input::InjectKeyDown(KeyCode::Escape);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));  // not before the frame starts
  World::RunFrames(2, 0.016f);
  Input::InjectKeyUp(KeyCode::Escape);
  World::RunFrames(2, 0.016f);
  EXPECT_EQ(probe->seen, (std::vector<KeySample>{kIdle, kDown, kHeld, kUp, kIdle}));
}

TEST(Input, TapsRepeatsAndStrayReleases) {
  auto* probe = SceneObject::Create("Probe")->AddComponent<KeyProbe>();
  probe->key = KeyCode::F12;

  Input::InjectKeyDown(KeyCode::F12);  // a tap between two frames
  Input::InjectKeyUp(KeyCode::F12);
  World::Step(0.016f);
  Input::InjectKeyUp(KeyCode::F12);  // a release of a key that is not held
  World::Step(0.016f);
  Input::InjectKeyDown(KeyCode::F12);
  World::Step(0.016f);
  Input::InjectKeyDown(KeyCode::F12);  // a press of a held key
  World::Step(0.016f);
  EXPECT_EQ(probe->seen, (std::vector<KeySample>{{true, false, true}, kIdle, kDown, kHeld}));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // keys are separate
}

TEST(Input, APressInjectedDuringAFrameCountsFromTheNextOne) {
  auto* probe = SceneObject::Create("Probe")->AddComponent<KeyProbe>();
  probe->key = KeyCode::Space;
  probe->pressDuringUpdate = true;
  World::RunFrames(3, 0.016f);
  EXPECT_EQ(probe->seen, (std::vector<KeySample>{kIdle, kDown, kHeld}));
}

}  // namespace
