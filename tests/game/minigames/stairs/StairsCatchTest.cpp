// A throw caught and a throw lost, through Box2D contacts on the simulated
// clock: the box, carried down by the throw at 0.1 units a frame, is caught
// on the first fixed step at which it overlaps the father's reach, and lost
// on the frame it first is below the screen.
#include <gtest/gtest.h>

#include "audio/AudioController.h"
#include "game/minigames/stairs/StairsRig.h"

namespace stairstest {
namespace {

using QEV::Audio::AudioController;
using QEV::Audio::StreamGroup;

// The box (half 0.25, from y 4.05) first overlaps the reach (top -1.05) on
// the 49th frame of the throw: its bottom at -1.10 (-1.00 the frame before).
constexpr int kOverlapFrame = 49;
// Its centre first is below the screen's bottom (-5) on the 91st: -5.05.
constexpr int kBelowFrame = 91;

class StairsCatchTest : public StairsFixture {};

TEST_F(StairsCatchTest, TheBoxIsCaughtOnTheFirstFixedStepItOverlapsTheReachAndOnlyOnce) {
  Build({});
  Frames(1);
  children[0]->Throw();
  EXPECT_TRUE(box().inPlay());

  int caughtOn = -1;
  int expected = -1;
  for (int frame = 1; frame <= kOverlapFrame + 3 && caughtOn < 0; ++frame) {
    const bool fixedStep = StepFrame();
    if (expected < 0 && frame >= kOverlapFrame && fixedStep) expected = frame;
    if (logic->countOfCatched() == 1) caughtOn = frame;
  }
  ASSERT_GT(expected, 0);
  EXPECT_EQ(caughtOn, expected);
  EXPECT_NEAR(box().transform().position().y, 4.05f - 0.1f * caughtOn, 1e-3f);
  EXPECT_FALSE(box().inPlay());
  EXPECT_EQ(box().Sprite->sortingOrder(), Box::kCaughtOrder);
  EXPECT_TRUE(AudioController::IsSoundPlaying("BoxCatched", StreamGroup::FX));
  EXPECT_EQ(logic->Fields[0]->text(), "1");
  EXPECT_EQ(StateOf(dadAnimator), "catch");
  Frames(18);
  EXPECT_FLOAT_EQ(stars[0]->transform().localScale().x, QEV::ResultPanelNew::kLargeScale);

  // The father drops below the box and it falls into his reach again (top
  // -5.05, the box's bottom -5.10 on frame 89): the contact plays the catch,
  // but the box counts once.
  dad->transform().SetPosition({0, -6.05f, 0});
  Frames(12);
  ASSERT_EQ(StateOf(dadAnimator), "idle");
  int catchAgain = -1;
  int expectedAgain = -1;
  for (int frame = caughtOn + 31; frame <= 94 && catchAgain < 0; ++frame) {
    const bool fixedStep = StepFrame();
    if (expectedAgain < 0 && frame >= 89 && fixedStep) expectedAgain = frame;
    if (StateOf(dadAnimator) == "catch") catchAgain = frame;
  }
  ASSERT_GT(expectedAgain, 0);
  EXPECT_EQ(catchAgain, expectedAgain);
  EXPECT_EQ(logic->countOfCatched(), 1);
  EXPECT_EQ(logic->Fields[0]->text(), "1");
  EXPECT_FALSE(AudioController::IsSoundPlaying("BoxUnCatched", StreamGroup::FX));
}

TEST_F(StairsCatchTest, ABoxThatMissesTheFatherIsLostOnTheFrameItLeavesTheScreen) {
  Build({.dadAt = {5, -2.05f, 0}});
  Frames(1);
  children[0]->Throw();
  for (int frame = 1; frame < kBelowFrame; ++frame) StepFrame();
  EXPECT_TRUE(box().inPlay());
  EXPECT_FALSE(dust->isPlaying());
  EXPECT_FALSE(AudioController::IsSoundPlaying("BoxUnCatched", StreamGroup::FX));

  StepFrame();
  EXPECT_FALSE(box().inPlay());
  EXPECT_TRUE(AudioController::IsSoundPlaying("BoxUnCatched", StreamGroup::FX));
  EXPECT_TRUE(dust->isPlaying());
  EXPECT_EQ(dust->transform().position(), box().transform().position());
  EXPECT_NEAR(dust->transform().position().y, -5.05f, 1e-3f);
  EXPECT_EQ(logic->countOfCatched(), 0);
  EXPECT_EQ(logic->Fields[0]->text(), "0");
  EXPECT_EQ(StateOf(dadAnimator), "idle");
  // Out of play, it is lost once.
  dust->Stop();
  Frames(10);
  EXPECT_FALSE(dust->isPlaying());
}

TEST_F(StairsCatchTest, ABoxIsCaughtOnlyWhileInPlay) {
  Build({});
  Frames(1);
  box().CatchBox();
  EXPECT_EQ(logic->countOfCatched(), 0);
  children[0]->Throw();
  box().CatchBox();
  box().CatchBox();
  EXPECT_EQ(logic->countOfCatched(), 1);
}

TEST_F(StairsCatchTest, APraiseLineIsSkippedWhileAVoiceLinePlays) {
  Build({});
  AddClip("n_c_1-1", 30);
  Frames(1);
  AudioController::PlayVoice("n_c_1-1");
  for (int i = 0; i < 8; ++i) {
    children[0]->Throw();
    box().CatchBox();
    box().Fall();
  }
  Frames(1);
  for (const std::string& phrase : logic->phrases())
    EXPECT_FALSE(AudioController::IsSoundPlaying(phrase, StreamGroup::VOICE)) << phrase;
  EXPECT_FALSE(AudioController::IsSoundPlaying("uv-ol-53", StreamGroup::VOICE));
  EXPECT_TRUE(AudioController::IsSoundPlaying("n_c_1-1", StreamGroup::VOICE));
}

}  // namespace
}  // namespace stairstest
