// The manager running a level: finds by injected taps and drags, the find
// animation and the after-find steps to the frame, the end by the task or by
// the time-out (once), the stars, the hints, the covers and the attention
// timer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/AudioStreamContainer.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/hiddenobjects/DragObject.h"
#include "game/minigames/hiddenobjects/HOTestSupport.h"

namespace hotest {
namespace {

using engine::Prefs;
using QEV::HiddenObject;

constexpr int kFindFrames = 45;  // punch 0.25 s, move 0.5 s
constexpr int kCellFrames = 30;  // the cell's 0.5 s

int Stars() { return Prefs::GetInt("LevelStars2", -1); }

// The voice lines of `names` playing now.
std::vector<std::string> PlayingOf(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names)
    if (QEV::Audio::AudioController::IsSoundPlaying(name, QEV::Audio::StreamGroup::VOICE)) out.push_back(name);
  return out;
}

class HOManagerTest : public HOTest {
 protected:
  // Five spawns along y -2, one kind each.
  void FiveKinds(std::vector<QEV::HObjectTask> entries) {
    spec.spawns = {{{-6, -2, 0}}, {{-3, -2, 0}}, {{0, -2, 0}}, {{3, -2, 0}}, {{6, -2, 0}}};
    spec.tasks = {Task(std::move(entries))};
  }
};

TEST_F(HOManagerTest, ATapFindsTheObjectWhichFliesToItsCellAndCountsWhenTheCellHasPlayed) {
  FiveKinds({{HOType::Apple, 1}, {HOType::Ball, 1}});
  Build();
  Frames(1);
  ASSERT_EQ(hud->GetTopPanelCells().size(), 2u);
  EXPECT_TRUE(hud->GetReloadingButton()->gameObject().activeSelf());
  EXPECT_TRUE(hud->GetTimer()->IsRunning());
  HiddenObject* apple = CopyOf(HOType::Apple);
  engine::Ref<HiddenObject> handle = apple;
  QEV::PanelCell* cell = hud->FindCell(HOType::Apple);

  Tap(apple);
  EXPECT_TRUE(Playing("SelectItem", QEV::Audio::StreamGroup::FX));
  EXPECT_FALSE(Level()->canMakeHint);
  EXPECT_FALSE(apple->collider()->enabled());
  EXPECT_EQ(apple->spriteRenderer()->sortingLayerName(), "Foreground");
  EXPECT_EQ(&apple->transform().parent()->gameObject(), &Level()->gameObject());

  Frames(kFindFrames - 1);
  ASSERT_TRUE(handle);
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(Copies().size(), 1u);
  EXPECT_EQ(Level()->GetCurrentTask().Find(HOType::Apple)->count, 0);
  Frames(kCellFrames - 1);
  EXPECT_EQ(Level()->GetCurrentTask().Find(HOType::Apple)->count, 0);
  Frames(1);
  EXPECT_EQ(Level()->GetCurrentTask().Find(HOType::Apple)->count, 1);
  EXPECT_TRUE(Level()->canMakeHint);
  // A white cell greys out and gets its check mark.
  EXPECT_EQ(cell->_hoImage->color(), QEV::PanelCell::kFoundGrey);
  EXPECT_TRUE(Playing("SelectItemInList", QEV::Audio::StreamGroup::FX));
  EXPECT_FALSE(Level()->isCompleted);
  EXPECT_FALSE(hud->GetResultPanel()->shown());
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(HOManagerTest, ASecondFindFinishesTheFirstAnimationAtOnce) {
  FiveKinds({{HOType::Apple, 1}, {HOType::Ball, 1}, {HOType::Cup, 1}});
  Build();
  Frames(1);
  engine::Ref<HiddenObject> apple = CopyOf(HOType::Apple);
  Tap(apple.get());
  Frames(5);
  Tap(CopyOf(HOType::Ball));
  EXPECT_FALSE(apple);  // its animation ended, its cell runs
  EXPECT_EQ(Copies().size(), 2u);
  Frames(kFindFrames + kCellFrames);
  EXPECT_EQ(Level()->GetCurrentTask().Find(HOType::Apple)->count, 1);
  EXPECT_EQ(Level()->GetCurrentTask().Find(HOType::Ball)->count, 1);
}

// Finds the one object so that the task is met `frames` frames after the
// level started; gives the stars saved.
class HOTimeStarsTest : public HOManagerTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HOTimeStarsTest, TheTimeRatingCountsWholeSecondsToTheFrame) {
  const auto [frames, stars] = GetParam();
  spec.spawns = {{{0, -2, 0}}};
  spec.tasks = {Task({{HOType::Apple, 1}})};
  spec.timeForPlay = 120;
  Build();
  Frames(1);  // the level starts in this frame
  Frames(frames - kFindFrames - kCellFrames - 1);
  Tap(CopyOf(HOType::Apple));
  Frames(kFindFrames + kCellFrames - 1);
  EXPECT_FALSE(Level()->isCompleted);
  Frames(1);
  EXPECT_TRUE(Level()->isCompleted);
  EXPECT_TRUE(manager->IsComplete);
  EXPECT_FALSE(hud->GetTimer()->IsRunning());
  EXPECT_EQ(Stars(), stars) << Level()->GetCompletedTime();
}

INSTANTIATE_TEST_SUITE_P(Boundaries, HOTimeStarsTest,
                         testing::Values(std::pair{1794, 5}, std::pair{1799, 5}, std::pair{1800, 4},
                                         std::pair{2700, 3}, std::pair{5700, 1}));

// The time-out rates the task's entries less the copies left (never below
// 0): five objects in three entries, some found before the 20 s run out.
struct CountCase {
  const char* name;
  std::vector<HOType> found;
  QEV::ResultValues thresholds;
  int stars;
};

class HOCountStarsTest : public HOManagerTest, public testing::WithParamInterface<CountCase> {};

TEST_P(HOCountStarsTest, TheTimeOutRatesEntriesLessTheCopiesLeft) {
  const CountCase& c = GetParam();
  FiveKinds({{HOType::Apple, 2}, {HOType::Ball, 2}, {HOType::Cup, 1}});
  spec.tasks[0].countCollectedValues = c.thresholds;
  spec.resultType = ResultType::ByCountCollected;
  spec.timeForPlay = 20;
  Build();
  Frames(1);
  for (HOType type : c.found) {
    Tap(CopyOf(type));
    Frames(kFindFrames + kCellFrames);
  }
  ASSERT_EQ(Copies().size(), 5 - c.found.size());
  engine::Ref<HiddenObject> left = Copies()[0];
  // The timer started in frame 1 and ends 20 s later, in frame 1201.
  Frames(1200 - 1 - static_cast<int>(c.found.size()) * (kFindFrames + kCellFrames + 1));
  EXPECT_FALSE(manager->IsComplete);
  Frames(1);
  EXPECT_TRUE(manager->IsComplete);
  EXPECT_FALSE(left->gameObject().activeSelf());
  EXPECT_EQ(Stars(), c.stars);
  EXPECT_FALSE(Level()->isCompleted);
}

INSTANTIATE_TEST_SUITE_P(
    EntriesNotObjects, HOCountStarsTest,
    testing::Values(
        // 3 entries - 1 copy left = 2: two stars (four objects found would give four).
        CountCase{"OneLeft", {HOType::Apple, HOType::Apple, HOType::Ball, HOType::Cup}, {0, 2, 3, 4, 5}, 2},
        // 3 - 2 = 1 against thresholds 0/1/2/3: three stars.
        CountCase{"TwoLeft", {HOType::Apple, HOType::Ball, HOType::Cup}, {0, 0, 1, 2, 3}, 3},
        // 3 - 4 counts as 0, which two stars ask for here; -1 would give one.
        CountCase{"FourLeft", {HOType::Cup}, {0, 0, 1, 2, 3}, 2}),
    [](const testing::TestParamInfo<CountCase>& param) { return std::string(param.param.name); });

TEST_F(HOManagerTest, AFindThatEndsAfterTheTimeOutDoesNotEndTheLevelAgain) {
  spec.spawns = {{{0, -2, 0}}};
  spec.tasks = {Task({{HOType::Apple, 1}})};
  spec.resultType = ResultType::ByCountCollected;
  spec.timeForPlay = 1;
  Build();
  Frames(1);
  int completions = 0;
  Level()->OnComplete += engine::Action([&] { ++completions; });
  Frames(40);
  Tap(CopyOf(HOType::Apple));
  Frames(30);
  ASSERT_TRUE(manager->IsComplete);  // timed out during the find
  EXPECT_EQ(Stars(), 1);
  Frames(120);  // the find lands
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(Level()->isCompleted);
  EXPECT_EQ(Stars(), 1);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(HOManagerTest, OneAtATimeOnlyTheCurrentCopyCountsAndTheCellFollowsIt) {
  FiveKinds({{HOType::Apple, 1}, {HOType::Ball, 1}});
  spec.taskPanelType = TaskPanelType::One;
  spec.targets = {{0, 4, 0}};
  Build();
  Frames(1);
  ASSERT_EQ(hud->GetTopPanelCells().size(), 1u);
  EXPECT_EQ(hud->GetTopPanelCells()[0]->type, HOType::Apple);
  HiddenObject* ball = CopyOf(HOType::Ball);
  EXPECT_FALSE(ball->isActive);
  Tap(ball);
  EXPECT_TRUE(ball->collider()->enabled());
  EXPECT_TRUE(Level()->canMakeHint);

  Tap(CopyOf(HOType::Apple));
  Frames(kFindFrames + kCellFrames);
  ASSERT_EQ(hud->GetTopPanelCells().size(), 1u);
  EXPECT_EQ(hud->GetTopPanelCells()[0]->type, HOType::Ball);
  EXPECT_TRUE(ball->isActive);
  EXPECT_TRUE(Level()->canMakeHint);

  Tap(ball);
  Frames(kFindFrames + kCellFrames);
  EXPECT_TRUE(manager->IsComplete);
  EXPECT_FALSE(Level()->canMakeHint);  // the hint stays closed
}

// Two copies dragged onto targets; the drops land on the world origin, which
// the screen maps exactly, so the distances are exact.
class HODragTest : public HOManagerTest {
 protected:
  void SetUp() override {
    HOManagerTest::SetUp();
    spec.gatherMode = GatherMode::Dragging;
    spec.spawns = {{{-4, -2, 0}}, {{4, -2, 0}}};
    spec.targets = {{1.8f, 0, 0}, {1.8f, 0, 0}};
    spec.tasks = {Task({{HOType::Apple, 1}, {HOType::Ball, 1}})};
  }
};

TEST_F(HODragTest, ADrop179FromTheTargetCountsAnd18GlidesBackAtNineUnitsASecond) {
  Build();
  Frames(1);
  HiddenObject* apple = CopyOf(HOType::Apple);
  const Vector3 start = apple->transform().position();
  DragWorld(start, {0, 0, 0});
  EXPECT_EQ(apple->transform().position(), (Vector3{0, 0, 0}));
  EXPECT_EQ(apple->spriteRenderer()->sortingOrder(), QEV::DragObject::kRestOrder);
  EXPECT_TRUE(apple->collider()->enabled());
  // Back over the distance at 9 units a second.
  const int frames = static_cast<int>(std::ceil(start.magnitude() / 9 * 60 - 1e-3));
  Frames(frames - 1);
  EXPECT_NE(apple->transform().position(), start);
  Frames(1);
  EXPECT_EQ(apple->transform().position(), start);
  EXPECT_EQ(Level()->GetCurrentTask().Find(HOType::Apple)->count, 0);

  engine::Ref<HiddenObject> handle = apple;
  apple->gather->targetPosition = {1.79f, 0, 0};
  DragWorld(start, {0, 0, 0});
  EXPECT_FALSE(apple->collider()->enabled());
  EXPECT_FALSE(Level()->canMakeHint);
  Frames(kFindFrames + kCellFrames);
  EXPECT_FALSE(handle);
  EXPECT_EQ(Level()->GetCurrentTask().Find(HOType::Apple)->count, 1);
}

TEST_F(HODragTest, AnInactiveCopyDroppedOnTheTargetGlidesBack) {
  spec.taskPanelType = TaskPanelType::One;
  Build();
  Frames(1);
  HiddenObject* ball = CopyOf(HOType::Ball);
  ASSERT_FALSE(ball->isActive);
  const Vector3 start = ball->transform().position();
  ball->gather->targetPosition = {0, 0, 0};
  DragWorld(start, {0, 0, 0});
  EXPECT_TRUE(ball->collider()->enabled());
  Frames(60);
  EXPECT_EQ(ball->transform().position(), start);
  EXPECT_EQ(Level()->GetCurrentTask().Find(HOType::Ball)->count, 0);
  EXPECT_EQ(Prefs::GetInt("On"), 1);
}

TEST_F(HOManagerTest, TheHintArrowComesFromAboveAtYZeroAndFromBelowAbove) {
  spec.spawns = {{{-3, 0, 0}}, {{3, 0.01f, 0}}};
  spec.tasks = {Task({{HOType::Apple, 1}})};
  spec.taskPanelType = TaskPanelType::One;
  Build();
  Frames(1);
  struct Case {
    Vector3 at;
    float rotation;
    Vector3 start;
  };
  for (const Case& c : {Case{{-3, 0, 0}, 30, {-3.3f, 0.8f, 0}}, Case{{3, 0.01f, 0}, 150, {2.7f, -0.29f, 0}}}) {
    HiddenObject* apple = CopyOf(HOType::Apple);
    apple->transform().SetPosition(c.at);
    apple->Hint(arrow->transform());
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(arrow->transform().localEulerAngles().z, c.rotation);
    EXPECT_NEAR(arrow->transform().position().x, c.start.x, 1e-5);
    EXPECT_NEAR(arrow->transform().position().y, c.start.y, 1e-5);
    Frames(120);  // there and back twice
    EXPECT_FALSE(arrow->activeSelf());
  }
}

TEST_F(HOManagerTest, TheHintButtonIsBlockedDuringAFindAndDuringItsCoolDown) {
  FiveKinds({{HOType::Apple, 1}, {HOType::Ball, 1}, {HOType::Cup, 1}});
  Build();
  Frames(1);
  QEV::ReloadingButton* button = hud->GetReloadingButton();
  Tap(CopyOf(HOType::Apple));
  TapHint();
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_TRUE(button->IsReloaded());  // no cool-down started either
  Frames(kFindFrames + kCellFrames);

  TapHint();
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_FALSE(button->IsReloaded());
  Frames(120);
  ASSERT_FALSE(arrow->activeSelf());
  TapHint();  // 2 s into the 3 s cool-down
  EXPECT_FALSE(arrow->activeSelf());
  Frames(static_cast<int>(kReloadTime * 60) - 122);
  EXPECT_FALSE(button->IsReloaded());
  Frames(1);
  EXPECT_TRUE(button->IsReloaded());
  TapHint();
  EXPECT_TRUE(arrow->activeSelf());
}

TEST_F(HOManagerTest, ACoverHidesItsObjectUntilTappedAway) {
  spec.spawns = {{{-3, -2, 0}, {HOSize::Small}, false, true}, {{3, -2, 0}}};
  spec.tasks = {Task({{HOType::Apple, 1}, {HOType::Ball, 1}})};
  Build();
  Frames(2);
  QEV::HOSpawn* covered = Level()->GetLevelSpawns()[0].get();
  HiddenObject* hidden = covered->hiddenObject.get();
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->collider()->enabled());
  engine::Ref<SceneObject> cover = &covered->transform().parent()->gameObject();

  TapWorld({-3, -2, 0});
  EXPECT_TRUE(Playing("Jump", QEV::Audio::StreamGroup::FX));
  EXPECT_TRUE(hidden->collider()->enabled());
  EXPECT_EQ(&hidden->transform().parent()->gameObject(), &Level()->gameObject());
  EXPECT_EQ(cover->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "Intermediate");
  EXPECT_FALSE(cover->GetComponent<engine::BoxCollider2D>()->enabled());  // it goes once
  Frames(29);
  EXPECT_TRUE(cover);
  Frames(1);
  EXPECT_FALSE(cover);
  Tap(hidden);
  EXPECT_FALSE(hidden->collider()->enabled());
  EXPECT_FALSE(Level()->canMakeHint);
}

TEST_F(HOManagerTest, ACoverTappedBeforeItsFirstFrameStillFreesItsObject) {
  spec.spawns = {{{-3, -2, 0}, {HOSize::Small}, false, true}};
  spec.tasks = {Task({{HOType::Apple, 1}})};
  Build();
  Frames(1);  // the level is placed; the cover's first frame is the next one
  HiddenObject* hidden = Level()->GetLevelSpawns()[0]->hiddenObject.get();
  TapWorld({-3, -2, 0});
  EXPECT_TRUE(hidden->collider()->enabled());
  Tap(hidden);
  EXPECT_FALSE(Level()->canMakeHint);  // found
}

// Without AutoLoad the covered thing can be found through its cover; the
// cover taken away afterwards must not make the found thing findable again.
TEST_F(HOManagerTest, ACoverTakenAwayAfterItsThingWasFoundLeavesThatThingsColliderOff) {
  spec.spawns = {{{-3, -2, 0}, {HOSize::Small}, false, true}, {{3, -2, 0}}};
  spec.tasks = {Task({{HOType::Apple, 1}, {HOType::Ball, 1}})};
  Build(false);
  Frames(2);
  manager->LoadHOLevel();
  QEV::HOSpawn* covered = Level()->GetLevelSpawns()[0].get();
  engine::Ref<HiddenObject> hidden = covered->hiddenObject.get();
  ASSERT_TRUE(hidden && hidden->collider()->enabled());
  const HOType kind = hidden->type;
  hidden->OnEnd();  // its tap handler: found through the cover
  ASSERT_FALSE(hidden->collider()->enabled());
  Frames(5);
  TapWorld({-3, -2, 0});  // the cover, now alone under the point
  EXPECT_TRUE(Playing("Jump", QEV::Audio::StreamGroup::FX));
  EXPECT_FALSE(hidden->collider()->enabled());
  Tap(hidden.get());  // on its way to the cell
  Frames(kFindFrames + kCellFrames);
  EXPECT_EQ(Level()->GetCurrentTask().Find(kind)->count, 1);
  EXPECT_TRUE(Level()->canMakeHint);
  EXPECT_TRUE(log.Problems().empty());
}

// A find reported a second time while the object flies: finishing the first
// animation destroys the object, and nothing more is done for it.
TEST_F(HOManagerTest, AFindReportedAgainDuringItsFlightAsksForNoSecondPraise) {
  FiveKinds({{HOType::Apple, 1}, {HOType::Ball, 1}});
  Build();
  Frames(1);
  engine::Ref<HiddenObject> apple = CopyOf(HOType::Apple);
  Tap(apple.get());
  Frames(5);
  manager->CanSpeakUP(true);  // a praise would now be drawn for
  const uint64_t draws = engine::Random::drawCount();
  Level()->OnHOMouseDown(apple.get());
  EXPECT_FALSE(apple);
  EXPECT_EQ(engine::Random::drawCount(), draws);
  Frames(kCellFrames);
  EXPECT_EQ(Level()->GetCurrentTask().Find(HOType::Apple)->count, 1);
  EXPECT_TRUE(Level()->canMakeHint);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(HOManagerTest, WithoutAutoLoadNothingIsTappableUntilLoadHOLevel) {
  spec.spawns = {{{-3, -2, 0}, {HOSize::Small}, false, true}, {{3, -2, 0}}};
  spec.tasks = {Task({{HOType::Apple, 1}, {HOType::Ball, 1}})};
  Build(false);
  Frames(2);
  EXPECT_FALSE(hud->GetTimer()->IsRunning());
  EXPECT_FALSE(hud->GetReloadingButton()->gameObject().activeSelf());
  HiddenObject* open = Level()->GetLevelSpawns()[1]->hiddenObject.get();
  Tap(open);
  EXPECT_TRUE(Level()->canMakeHint);  // not found

  manager->LoadHOLevel();
  EXPECT_TRUE(hud->GetTimer()->IsRunning());
  EXPECT_TRUE(Level()->GetLevelSpawns()[0]->hiddenObject->collider()->enabled());
  Tap(open);
  EXPECT_FALSE(Level()->canMakeHint);
}

TEST_F(HOManagerTest, TheHintButtonIsNudgedEveryTenSecondsWithoutATapAfterTheFirstTen) {
  FiveKinds({{HOType::Apple, 1}, {HOType::Ball, 1}});
  spec.timeForPlay = 120;
  Build();
  std::vector<int> nudges;
  engine::Transform& button = hud->GetReloadingButton()->transform();
  bool wasPunched = false;
  for (int frame = 1; frame <= 60 * 45; ++frame) {
    if (frame == 60 * 32) Tap(CopyOf(HOType::Apple));  // feeds the timer
    else Frames(1);
    // A punch of 2 s passes through its rest scale on the way.
    const bool punched = button.localScale() != Vector3::one();
    if (punched && !wasPunched && (nudges.empty() || frame - nudges.back() > 120)) nudges.push_back(frame);
    wasPunched = punched;
  }
  // Frame 1 starts the level; the timer counts from frame 602 and nudges
  // after 600 steps, in frame 1201 (the punch shows from the frame after),
  // then every 600 frames. The tap in frame 1920 starts the ten seconds
  // again from that frame.
  EXPECT_EQ(nudges, (std::vector<int>{1202, 1802, 2520}));
  EXPECT_EQ(Prefs::GetFloat("Timer"), 10);
  EXPECT_EQ(Prefs::GetInt("On"), 0);
}

TEST_F(HOManagerTest, PhrasesComeFromShuffledBagsOneAtATimeOnceTheHostOpensThem) {
  FiveKinds({{HOType::Apple, 1}});
  Build();
  Frames(1);
  auto voice = QEV::Audio::AudioController::GetGroup(QEV::Audio::StreamGroup::VOICE);
  for (int i = 0; i < 30; ++i) manager->SpeakUP(true);
  EXPECT_TRUE(voice->GetAllPlaying().empty());  // closed until the host opens them

  manager->CanSpeakUP(true);
  std::vector<std::string> right;
  for (int round = 0; round < 200 && right.size() < 6; ++round) {
    manager->SpeakUP(true);
    if (!manager->canSpeak()) {
      ASSERT_EQ(voice->GetAllPlaying().size(), 1u);
      ASSERT_EQ(PlayingOf(QEV::HOManager::kRightPhrases).size(), 1u);
      right.push_back(PlayingOf(QEV::HOManager::kRightPhrases)[0]);
      for (int i = 0; i < 10; ++i) manager->SpeakUP(true);  // while it plays: nothing
      EXPECT_EQ(voice->GetAllPlaying().size(), 1u);
      Frames(89);
      EXPECT_FALSE(manager->canSpeak());
      Frames(1);  // its 1.5 s
      EXPECT_TRUE(manager->canSpeak());
    }
  }
  ASSERT_EQ(right.size(), 6u);
  const std::set<std::string> phrases(QEV::HOManager::kRightPhrases.begin(), QEV::HOManager::kRightPhrases.end());
  EXPECT_EQ(std::set<std::string>(right.begin(), right.begin() + 3), phrases);
  EXPECT_EQ(std::set<std::string>(right.begin() + 3, right.end()), phrases);
  for (size_t i = 1; i < right.size(); ++i) EXPECT_NE(right[i], right[i - 1]);

  // The chance is one in three: some calls start nothing.
  int started = 0;
  for (int i = 0; i < 60; ++i) {
    manager->SpeakUP(false);
    if (!manager->canSpeak()) {
      ++started;
      EXPECT_EQ(PlayingOf(QEV::HOManager::kWrongPhrases).size(), 1u);
      Frames(90);
    }
  }
  EXPECT_GT(started, 5);
  EXPECT_LT(started, 40);
}

}  // namespace
}  // namespace hotest
