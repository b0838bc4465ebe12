// The level's rules: the stars from the catches, the pace and the end of the
// throwing, the last take that is never thrown, a take from an empty stack,
// the target that must fit the boxes that can fly, and the one end.
#include <gtest/gtest.h>

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/minigames/stairs/StairsRig.h"

namespace stairstest {
namespace {

class StairsLogicTest : public StairsFixture {
 protected:
  // Runs until the panel shows (at most `limit` seconds), counting the
  // throws: the frames on which the first thrower's box went into play.
  int RunToEnd(float limit) {
    int throws = 0;
    bool wasInPlay = false;
    for (int frame = 0; frame < limit * 60 && !panel->shown(); ++frame) {
      Frames(1);
      const bool inPlay = box().inPlay();
      if (inPlay && !wasInPlay) ++throws;
      wasInPlay = inPlay;
    }
    return throws;
  }
};

TEST(StairsStars, TheCatchesGiveOneToFiveStarsAtTheBoundaries) {
  struct Case {
    int caught, need, stars;
  };
  for (const Case& c : {Case{0, 10, 1}, Case{3, 10, 1}, Case{4, 10, 2}, Case{5, 10, 2}, Case{6, 10, 3},
                        Case{7, 10, 3}, Case{8, 10, 4}, Case{9, 10, 4}, Case{10, 10, 5}, Case{11, 10, 5},
                        Case{0, 3, 3}, Case{2, 3, 4}, Case{3, 3, 5}})
    EXPECT_EQ(StairsLogic::StarsFor(c.caught, c.need), c.stars) << c.caught << " of " << c.need;
}

TEST_F(StairsLogicTest, TheStartShowsTheCountsPlaysTheMusicAndTheFirstThrowComesAfterTwoSeconds) {
  Build({});
  Frames(1);
  EXPECT_EQ(logic->Fields[0]->text(), "0");
  EXPECT_EQ(logic->Fields[1]->text(), "10");
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("Loop_1", QEV::Audio::StreamGroup::MUSIC) ||
              QEV::Audio::AudioController::IsSoundPlaying("Loop_2", QEV::Audio::StreamGroup::MUSIC));
  EXPECT_TRUE(finger->activeSelf());
  // Started on frame 1, the two seconds end on frame 121.
  Frames(119);
  EXPECT_FALSE(children[0]->IsBusy);
  Frames(1);
  EXPECT_TRUE(children[0]->IsBusy);
}

TEST_F(StairsLogicTest, AUsedUpStackEndsTheLevelAndTheLastBoxTakenIsNeverThrown) {
  Build({.boxes = 3, .needToCatch = 2, .dadAt = {5, -2.05f, 0}});
  const int throws = RunToEnd(30);
  ASSERT_TRUE(panel->shown());
  EXPECT_EQ(throws, 2);
  EXPECT_EQ(logic->currentBox(), 3);
  for (engine::SceneObject* taken : stack) EXPECT_FALSE(taken->activeSelf());
  EXPECT_EQ(StateOf(children[0]->GetComponent<engine::Animator>()), "end");
  EXPECT_FALSE(box().inPlay());
  // No catch of two gives 4 stars by the table.
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars4", 0), 4);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level", 0), 5);
  EXPECT_FALSE(logic->resultCounter->gameObject().activeSelf());
  EXPECT_FALSE(dad->enabled());
}

TEST_F(StairsLogicTest, ReachingTheTargetEndsTheLevelWithFiveStarsAtTheNextCheck) {
  Build({.boxes = 5, .needToCatch = 2});
  const int throws = RunToEnd(30);
  ASSERT_TRUE(panel->shown());
  EXPECT_EQ(throws, 2);
  EXPECT_EQ(logic->countOfCatched(), 2);
  EXPECT_EQ(logic->currentBox(), 2);
  EXPECT_TRUE(stack[2]->activeSelf());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars4", 0), 5);
}

TEST_F(StairsLogicTest, TheThrowersAreAskedInTurnAndABusyOneIsAskedAgain) {
  Build({.children = 2});
  Frames(1);
  const int first = logic->currentChild();
  children[first]->IsBusy = true;
  EXPECT_FALSE(logic->Throw());
  EXPECT_EQ(logic->currentChild(), first);
  children[first]->IsBusy = false;
  EXPECT_TRUE(logic->Throw());
  logic->OtherChild();
  EXPECT_EQ(logic->currentChild(), 1 - first);
  logic->OtherChild();
  EXPECT_EQ(logic->currentChild(), first);
}

TEST_F(StairsLogicTest, ATakeFromAnEmptyStackIsRefusedAndTheThrowerEnds) {
  Build({.boxes = 2});
  Frames(1);
  EXPECT_TRUE(logic->TakeBox());
  EXPECT_TRUE(logic->TakeBox());
  EXPECT_FALSE(logic->TakeBox());
  EXPECT_EQ(logic->currentBox(), 2);

  children[0]->ThrowBox();
  EXPECT_TRUE(children[0]->IsBusy);
  // No way to walk; then half the take's second, and the refusal.
  Frames(40);
  EXPECT_FALSE(children[0]->IsBusy);
  EXPECT_EQ(StateOf(children[0]->GetComponent<engine::Animator>()), "end");
  EXPECT_FALSE(box().inPlay());
  EXPECT_EQ(logic->currentBox(), 2);
}

TEST_F(StairsLogicTest, ATargetAboveTheBoxesThatCanFlyIsLoweredToThem) {
  engine::LogCapture log;
  Build({.boxes = 4, .needToCatch = 10});
  Frames(1);
  EXPECT_EQ(logic->needToCatch, 3);
  EXPECT_EQ(logic->Fields[1]->text(), "3");
  EXPECT_EQ(log.OfType(engine::LogType::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains("StairsLogic: 10 catches asked for but only 3 boxes can be thrown"));
}

TEST_F(StairsLogicTest, TheLevelEndsOnceAndALaterEndChangesNothing) {
  Build({.boxes = 12, .needToCatch = 10});
  Frames(1);
  for (int i = 0; i < 7; ++i) logic->CatchBox();
  logic->EndGame();
  EXPECT_TRUE(logic->ended());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars4", 0), 3);
  EXPECT_FALSE(dad->enabled());
  EXPECT_FALSE(logic->resultCounter->gameObject().activeSelf());
  // A box still in flight may be caught after the panel shows; it changes
  // neither the result nor the panel.
  logic->resultCounter->gameObject().SetActive(true);
  for (int i = 0; i < 3; ++i) logic->CatchBox();
  logic->EndGame();
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars4", 0), 3);
  EXPECT_TRUE(logic->resultCounter->gameObject().activeSelf());
  EXPECT_EQ(logic->Fields[0]->text(), "10");
}

}  // namespace
}  // namespace stairstest
