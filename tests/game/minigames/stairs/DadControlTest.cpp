// The father moved by a finger held on either half of the screen (injected
// pointer input): his speed, his borders, the walking sound, his facing and
// the two hints.
#include <gtest/gtest.h>

#include "audio/AudioController.h"
#include "engine/input/Pointer.h"
#include "game/minigames/stairs/StairsRig.h"

namespace stairstest {
namespace {

using engine::Pointer;
using QEV::Audio::AudioController;
using QEV::Audio::StreamGroup;

// The press points lie on either side of x 640, the middle of the 1280 pixel wide screen.
constexpr engine::Vector2 kLeftHalf{100, 300};
constexpr engine::Vector2 kRightHalf{1000, 300};
// His travel in one frame at 60 frames a second: 4 / 60, about 0.0667 units.
constexpr float kStep = kDadSpeed / 60;

class DadControlTest : public StairsFixture {
 protected:
  float x() const { return dad->transform().position().x; }
  bool walking() const { return AudioController::IsSoundPlaying("FalWalk", StreamGroup::FX); }
};

// From x 0 the border at -5.889 is 88.3 steps away, so step 89 takes him to about -5.933 and no
// other follows. The 150 frames held are more than that needs, and the exact comparison 30 frames
// later shows he is not nudged back to the border either.
TEST_F(DadControlTest, HeWalksWhileTheLeftHalfIsHeldAndStopsOneStepPastTheBorder) {
  Build({});
  Frames(1);
  // 3 units in from the screen's left edge (16:9, 5 units up and down).
  EXPECT_NEAR(dad->leftBorder(), -5 * 16.0f / 9 + 3, 1e-4f);
  EXPECT_NEAR(dad->rightBorder(), 5 * 16.0f / 9 - 3, 1e-4f);
  const engine::Vector3 scale = dad->transform().localScale();

  Pointer::Press(kLeftHalf);
  Frames(1);
  EXPECT_NEAR(x(), -kStep, 1e-5f);
  EXPECT_TRUE(walking());
  EXPECT_EQ(StateOf(dadAnimator), "walk");
  EXPECT_EQ(dad->transform().localScale(), (engine::Vector3{-scale.x, scale.y, 1}));
  Frames(29);
  EXPECT_NEAR(x(), -30 * kStep, 1e-4f);

  Frames(120);
  const float stopped = x();
  EXPECT_LT(stopped, dad->leftBorder());
  EXPECT_GT(stopped, dad->leftBorder() - kStep);
  Frames(30);
  EXPECT_EQ(x(), stopped);

  // The right half moves him back on the very frame it is held.
  Pointer::Move(kRightHalf);
  Frames(1);
  EXPECT_NEAR(x(), stopped + kStep, 1e-5f);
  EXPECT_EQ(dad->transform().localScale(), (engine::Vector3{scale.x, scale.y, 1}));

  Pointer::Release();
  Frames(1);
  const float released = x();
  EXPECT_FALSE(walking());
  EXPECT_EQ(StateOf(dadAnimator), "idle");
  Frames(10);
  EXPECT_EQ(x(), released);
}

// Starting at 5.5 leaves 0.389 units to the border at 5.889: five steps end at 5.833, the sixth at
// 5.9, where he stays.
TEST_F(DadControlTest, TheRightBorderStopsHimToo) {
  Build({.dadAt = {5.5f, -2.05f, 0}});
  Frames(1);
  Pointer::Press(kRightHalf);
  Frames(30);
  const float stopped = x();
  EXPECT_GE(stopped, dad->rightBorder());
  EXPECT_LT(stopped, dad->rightBorder() + kStep);
  Frames(5);
  EXPECT_EQ(x(), stopped);
}

// An early right press moves him but leaves both hints as they are. The left press swaps the first
// for the second, and the next right press clears that one.
TEST_F(DadControlTest, TheFirstHintWaitsForTheLeftHalfAndTheSecondForTheRightHalfAfterIt) {
  Build({});
  Frames(1);
  EXPECT_TRUE(finger->activeSelf());
  EXPECT_FALSE(fingerTwo->activeSelf());

  Pointer::Press(kRightHalf);
  Frames(5);
  EXPECT_GT(x(), 0);
  EXPECT_TRUE(finger->activeSelf());
  EXPECT_FALSE(fingerTwo->activeSelf());
  Pointer::Release();
  Frames(1);

  Pointer::Press(kLeftHalf);
  Frames(1);
  EXPECT_FALSE(finger->activeSelf());
  EXPECT_TRUE(fingerTwo->activeSelf());
  Pointer::Release();
  Frames(1);

  Pointer::Press(kRightHalf);
  Frames(1);
  EXPECT_FALSE(finger->activeSelf());
  EXPECT_FALSE(fingerTwo->activeSelf());
}

TEST_F(DadControlTest, AtTheEndHeStopsWalkingAndNoLongerFollowsTheFinger) {
  Build({});
  Frames(1);
  Pointer::Press(kLeftHalf);
  Frames(3);
  ASSERT_TRUE(walking());
  // The finger is still down, so the end itself has to stop the walk. The checks run before
  // another frame, so the sound and the flag must be cleared within the call.
  logic->EndGame();
  EXPECT_FALSE(walking());
  EXPECT_FALSE(dadAnimator->GetBool("isMove"));
  const float atEnd = x();
  Frames(10);
  EXPECT_EQ(x(), atEnd);
}

}  // namespace
}  // namespace stairstest
