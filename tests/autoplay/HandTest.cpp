/*
 * Runs a Hand against small scenes, one engine step at a time, and checks when its input goes out
 * and what it hits. A test picks a Tappable from a ScreenView, passes it to TapAfterPause, then
 * pairs engine steps with Hand::Frame on a new look. Frame returns true on the frame the tap is
 * sent, and the engine delivers it in the step after, so a click is counted one step later than
 * inputs(). The fixture supplies a camera, a canvas and the button Go; the GUI pass test builds
 * its own scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AutoplayScenes.h"
#include "autoplay/Hand.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/MouseEvents.h"

using namespace autoplaytest;
using autoplay::Hand;
using autoplay::Pace;
using autoplay::ScreenView;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HandTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeCameraAndEvents();
    canvas = MakeCanvas("Canvas");
    MakeButton("Go", canvas, {300, 300}, clicks.Counter());
  }

  // Frames from the choice until the tap goes out.
  static int FramesToTap(Hand& hand) {
    hand.TapAfterPause(*ScreenView::Look().Find("Go"));
    // The step comes before the question, so a tap sent after the first step gives 1. After 199
    // frames without a tap the result is -1, which fails the lower bound of 24 in the seed test.
    for (int frames = 1; frames < 200; ++frames) {
      World::Step(kFrame);
      if (hand.Frame(ScreenView::Look())) return frames;
    }
    return -1;
  }

  SceneObject* canvas = nullptr;
  Clicks clicks;
};

}  // namespace

TEST_F(HandTest, TapsAtTheCentreAfterThePauseToTheFrame) {
  // Equal bounds take the chance out of the pause: 0.5 s at 60 frames a second is 30 frames. The
  // third value is the rest after the tap.
  Hand hand(7, Pace{0.5, 0.5, 1.0});
  hand.TapAfterPause(*ScreenView::Look().Find("Go"));
  EXPECT_TRUE(hand.busy());
  for (int frame = 1; frame < 30; ++frame) {
    World::Step(kFrame);
    ASSERT_FALSE(hand.Frame(ScreenView::Look())) << frame;
  }
  World::Step(kFrame);
  ASSERT_TRUE(hand.Frame(ScreenView::Look()));  // frame 30: half a second on
  EXPECT_EQ(hand.inputs(), 1);
  EXPECT_EQ(hand.lastTapped(), "Go");
  EXPECT_EQ(clicks.count, 0);
  World::Step(kFrame);  // the tap lands in the next frame
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(Pointer::pressPosition(), (Vector2{300, 300}));

  // It rests a second after the tap before it takes the next one.
  for (int frame = 32; frame < 90; ++frame) {
    EXPECT_TRUE(hand.busy()) << frame;
    World::Step(kFrame);
  }
  // Step 90 is 60 frames after the tap went out in frame 30, so the rest counts from the sending,
  // not from the click in frame 31.
  World::Step(kFrame);
  EXPECT_FALSE(hand.busy());
}

TEST_F(HandTest, PausesComeFromTheSeedWithinThePace) {
  auto pauses = [this](uint64_t seed) {
    Hand hand(seed);
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
      // The rest after each tap is stepped through before the next choice, so each count holds a
      // pause alone.
      frames.push_back(FramesToTap(hand));
      while (hand.busy()) World::Step(kFrame);
    }
    return frames;
  };
  const std::vector<int> first = pauses(3);
  for (int f : first) {
    EXPECT_GE(f, 24);  // 0.4 s
    EXPECT_LE(f, 60);  // 1.0 s
  }
  EXPECT_EQ(pauses(3), first);
  EXPECT_NE(pauses(4), first);
}

TEST_F(HandTest, DropsATapWhoseTargetWasCoveredOrWentAway) {
  Hand hand(1, Pace{0.5, 0.5, 1.0});
  hand.TapAfterPause(*ScreenView::Look().Find("Go"));
  World::RunFrames(10);
  // A later sibling of Go that lies over its centre: when the 30 frames are up, a tap there would
  // hit Cover.
  SceneObject* cover = MakePanel("Cover", canvas, {300, 300}, {400, 400});
  World::RunFrames(20);
  EXPECT_FALSE(hand.Frame(ScreenView::Look()));
  EXPECT_FALSE(hand.waiting());
  EXPECT_EQ(hand.inputs(), 0);

  World::DestroyImmediate(cover);
  hand.TapAfterPause(*ScreenView::Look().Find("Go"));
  // Go is destroyed after it was chosen, so the hand has to notice from the later look that its
  // target is gone.
  World::DestroyImmediate(SceneObject::Find("Go"));
  World::RunFrames(30);
  EXPECT_FALSE(hand.Frame(ScreenView::Look()));
  // A tap sent by mistake would land one step later, so the count is read after these frames.
  World::RunFrames(2);
  EXPECT_EQ(clicks.count, 0);
  EXPECT_FALSE(Pointer::pressedThisFrame());
}

TEST_F(HandTest, KeysAndDragsGoOutAsInjectedInput) {
  Hand hand(1);
  hand.TapKey(KeyCode::Escape);
  World::Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(hand.busy());
  // The drag is accepted while the hand is still busy with the key. It spans several frames yet
  // adds one to inputs(), as the key did.
  hand.Drag({100, 100}, {200, 100}, 2);
  World::Step(kFrame);
  EXPECT_TRUE(Pointer::pressedThisFrame());
  World::RunFrames(2);
  EXPECT_EQ(Pointer::position(), (Vector2{200, 100}));
  EXPECT_EQ(hand.inputs(), 2);
}

namespace {

struct MouseCount final : Component, IMouseHandler {
  int downs = 0;
  void OnMouseDown() override { ++downs; }
};

}  // namespace

TEST_F(HandTest, TapsASceneObjectThroughTheMainCamera) {
  SceneObject* thing = SceneObject::Create("Ball");
  thing->transform().SetPosition({-3, -2, 0});
  thing->AddComponent<BoxCollider2D>();
  auto* mouse = thing->AddComponent<MouseCount>();
  World::RunFrames(2);
  const ScreenView view = ScreenView::Look();
  const autoplay::Tappable* ball = view.FindTappable("Ball");
  ASSERT_NE(ball, nullptr);
  // With no pause the tap goes out at the first Frame, without a step in between.
  Hand hand(1, Pace{0, 0, 1.0});
  hand.TapAfterPause(*ball);
  ASSERT_TRUE(hand.Frame(ScreenView::Look()));
  World::Step(kFrame);
  EXPECT_EQ(mouse->downs, 1);
  // Half of 720 pixels shows 5 units, so a unit is 72 pixels and (-3, -2) lands at (424, 216).
  EXPECT_NEAR(Pointer::pressPosition().x, 640 - 3 * 72, 0.01);
  EXPECT_NEAR(Pointer::pressPosition().y, 360 - 2 * 72, 0.01);
}

namespace {

// Test ads and the developer tools draw with the GUI pass, not with UI.
class GuiCloseButton : public engine::Component, public engine::GuiClient {
 public:
  int clicks = 0;
  bool covered = false;

 protected:
  void OnGUI() override {
    if (covered && engine::Gui::Button({0, 0, 1280, 720}, "Cover")) return;
    if (engine::Gui::Button({1100, 20, 160, 80}, "Close")) ++clicks;
  }
};

}  // namespace

TEST(Hand, SeesAndTapsTheButtonsOfTheGuiPassByTheirText) {
  engine::Screen::SetResolution(1280, 720);
  auto* gui = engine::SceneObject::Create("TestAd")->AddComponent<GuiCloseButton>();
  engine::World::RunFrames(2);
  autoplay::Hand hand(1, autoplay::Pace{0.5, 0.5, 1.0});
  const autoplay::ScreenView view = autoplay::ScreenView::Look();
  const autoplay::Tappable* close = view.FindTappable("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->kind, autoplay::Tappable::Kind::Gui);
  // The GUI pass measures from the top left: the button's middle is at 1100 + 80 = 1180 and 20 +
  // 40 = 60 from the top, which is 720 - 60 = 660 from the bottom.
  EXPECT_EQ(close->centre, (engine::Vector2{1180, 660})) << "origin bottom left";
  hand.TapAfterPause(*close);
  EXPECT_EQ(hand.pendingGui(), "Close");
  for (int i = 0; i < 40 && gui->clicks == 0; ++i) {
    engine::World::Step(1.0f / 60);
    hand.Frame(autoplay::ScreenView::Look());
  }
  EXPECT_EQ(gui->clicks, 1);

  gui->covered = true;
  // The larger button exists for a look once OnGUI has run with the flag set.
  engine::World::RunFrames(1);
  EXPECT_EQ(autoplay::ScreenView::Look().FindTappable("Close"), nullptr) << "an earlier control takes the press";
}
