#include "engine/input/Pointer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

using namespace engine;

namespace {

// What a component sees of the pointer in its Update.
struct Sample {
  bool down, held, up;
  int touches;
  float x;
  bool operator==(const Sample&) const = default;
};

class PointerProbe : public Component {
 public:
  std::vector<Sample> seen;
  bool pressDuringUpdate = false;

 protected:
  void Update() override {
    seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                    Input::touchCount(), Input::mousePosition().x});
    // Other buttons are never down.
    EXPECT_FALSE(Input::GetMouseButtonDown(1) || Input::GetMouseButton(1) || Input::GetMouseButtonUp(2));
    if (pressDuringUpdate) {
      pressDuringUpdate = false;
      Pointer::Press({99, 0});
    }
  }
};

}  // namespace

TEST(Pointer, StatePerFrameFollowsTheInjectedPressesMovesAndReleases) {
  auto* probe = SceneObject::Create("Probe")->AddComponent<PointerProbe>();
  World::RunFrames(1);

  Pointer::Tap({10, 20});  // down and up in one frame
  World::RunFrames(2);
  Pointer::Press({30, 0});
  World::RunFrames(1);
  Pointer::Move({40, 0});
  World::RunFrames(1);
  World::RunFrames(1);
  Pointer::Move({50, 0});
  Pointer::Release();
  World::RunFrames(2);
  // Two taps queued together take two frames.
  Pointer::Tap({60, 0});
  Pointer::Tap({70, 0});
  World::RunFrames(3);

  const std::vector<Sample> expected = {
      {false, false, false, 0, 0},  {true, false, true, 1, 10},  {false, false, false, 0, 10},
      {true, true, false, 1, 30},   {false, true, false, 1, 40}, {false, true, false, 1, 40},
      {false, false, true, 1, 50},  {false, false, false, 0, 50}, {true, false, true, 1, 60},
      {true, false, true, 1, 70},   {false, false, false, 0, 70},
  };
  EXPECT_EQ(probe->seen, expected);
  EXPECT_EQ(Pointer::pressPosition(), (Vector2{70, 0}));
}

TEST(Pointer, APressInjectedDuringAFrameCountsFromTheNextFrame) {
  auto* probe = SceneObject::Create("Probe")->AddComponent<PointerProbe>();
  probe->pressDuringUpdate = true;
  World::RunFrames(2);
  Pointer::Press({1, 1});  // a press while held only moves the pointer
  Pointer::Release();
  Pointer::Release();  // a release while up does nothing
  World::RunFrames(2);
  const std::vector<Sample> expected = {
      {false, false, false, 0, 0}, {true, true, false, 1, 99}, {false, false, true, 1, 1}, {false, false, false, 0, 1}};
  EXPECT_EQ(probe->seen, expected);
}

TEST(Pointer, ADragIsQueuedFrameByFrame) {
  auto* probe = SceneObject::Create("Probe")->AddComponent<PointerProbe>();
  Pointer::Drag({0, 0}, {30, 0}, 3);
  World::RunFrames(6);
  const std::vector<Sample> expected = {{true, true, false, 1, 0},   {false, true, false, 1, 10},
                                        {false, true, false, 1, 20}, {false, true, false, 1, 30},
                                        {false, false, true, 1, 30}, {false, false, false, 0, 30}};
  EXPECT_EQ(probe->seen, expected);
}

// What is queued can be looked at before the frame applies it: where the
// pointer will go down next, if anything queued puts it down.
TEST(Pointer, TheNextPressIsKnownBeforeItsFrame) {
  World::RunFrames(1);
  EXPECT_FALSE(Pointer::queuedPress());
  Pointer::Tap({10, 20});
  EXPECT_EQ(Pointer::queuedPress(), (Vector2{10, 20}));
  World::RunFrames(1);
  EXPECT_FALSE(Pointer::queuedPress());

  Pointer::Press({30, 0});
  World::RunFrames(1);
  Pointer::Move({40, 0});
  Pointer::Press({45, 0});  // while held: a move, not a press
  EXPECT_FALSE(Pointer::queuedPress());
  Pointer::Release();
  Pointer::Press({50, 5});  // down again after the release
  EXPECT_EQ(Pointer::queuedPress(), (Vector2{50, 5}));
  World::RunFrames(3);
  EXPECT_FALSE(Pointer::queuedPress());
}
