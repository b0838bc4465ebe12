// The level: the star rules at their boundaries, the spawn choice, the
// widescreen spawns, the task drawn and counted, and bad level data.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/minigames/hiddenobjects/DragObject.h"
#include "game/minigames/hiddenobjects/HOTestSupport.h"
#include "game/pieces/TapObject.h"

namespace hotest {
namespace {

using QEV::HObjectTask;
using QEV::LevelTask;

// Each threshold is the first second that no longer earns its stars: 29 s still gives five, while
// 30 s gives four. The same holds at 45, 60 and 90, and from 90 on the result stays at one star.
TEST(HOStars, ByTimeCountsWholeSecondsAgainstTheThresholds) {
  const LevelTask task = Task({});
  const struct {
    int seconds;
    int stars;
  } cases[] = {{0, 5}, {29, 5}, {30, 4}, {44, 4}, {45, 3}, {59, 3}, {60, 2}, {89, 2}, {90, 1}, {95, 1}};
  for (const auto& c : cases) EXPECT_EQ(task.GetResultStars(c.seconds, ResultType::ByTime), c.stars) << c.seconds;
}

// Five found gives five stars, but six gives only four, since a surplus misses the exact count and
// falls through to the next threshold, which it reaches. At the low end 0 and 1 both give one
// star, so the rating never drops to none.
TEST(HOStars, ByCountGivesFiveOnlyForTheExactCountAndOneBelowTwo) {
  const LevelTask task = Task({});
  const struct {
    int found;
    int stars;
  } cases[] = {{5, 5}, {6, 4}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(task.GetResultStars(c.found, ResultType::ByCountCollected), c.stars) << c.found;
}

// The copy serves as the running tally beside the task it was made from, so its entries must keep
// the same kinds in the same order and start from nothing found.
TEST(HOStars, TheCountingCopyKeepsKindsAndThresholdsWithCountsZero) {
  const LevelTask etalon = Task({{HOType::Apple, 2}, {HOType::Cup, 1}});
  const LevelTask copy = LevelTask::CountingCopy(etalon);
  ASSERT_EQ(copy.objectTasks.size(), 2u);
  EXPECT_EQ(copy.objectTasks[0].type, HOType::Apple);
  EXPECT_EQ(copy.objectTasks[1].type, HOType::Cup);
  EXPECT_EQ(copy.objectTasks[0].count + copy.objectTasks[1].count, 0);
  EXPECT_EQ(copy.timeValues.fiveStarsValue, 30);
  EXPECT_EQ(copy.countCollectedValues.fourStarsValue, 4);
}

class HOLevelTest : public HOTest {};

TEST_F(HOLevelTest, SmallObjectsTakeTheOneSizeSpawnsBeforeTheTwoAndThreeSizeOnes) {
  spec.spawns = {{{-6, -2, 0}, {HOSize::Small, HOSize::Medium, HOSize::Large}},
                 {{-3, -2, 0}, {HOSize::Small, HOSize::Medium}},
                 {{0, -2, 0}, {HOSize::Small}},
                 {{3, -2, 0}, {HOSize::Small}},
                 {{6, -2, 0}, {HOSize::Medium}}};
  spec.tasks = {Task({{HOType::Apple, 1}, {HOType::Ball, 1}, {HOType::Cup, 1}, {HOType::Duck, 1}})};
  Build();
  Frames(1);
  ASSERT_EQ(Copies().size(), 4u);
  // A placed copy is a child of its spawn, and spawns are named after their index in the spec, so
  // the parent's name tells where a copy went.
  auto spawnOf = [&](HOType type) { return CopyOf(type)->transform().parent()->gameObject().name(); };
  // The first two go to the one-size spawns (in either order), then the
  // two-size spawn, and only then the three-size one.
  std::vector<std::string> firstTwo{spawnOf(HOType::Apple), spawnOf(HOType::Ball)};
  // Sorted because the choice between equally good spawns is not fixed.
  std::sort(firstTwo.begin(), firstTwo.end());
  EXPECT_EQ(firstTwo, (std::vector<std::string>{"Spawn2", "Spawn3"}));
  EXPECT_EQ(spawnOf(HOType::Cup), "Spawn1");
  EXPECT_EQ(spawnOf(HOType::Duck), "Spawn0");
  for (QEV::HiddenObject* copy : Copies()) {
    // The copy sits exactly on its spawn, with no offset of its own.
    EXPECT_EQ(copy->transform().localPosition(), Vector3{});
    EXPECT_EQ(copy->spriteRenderer()->sortingOrder(), 2);
  }
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(HOLevelTest, AWidescreenSpawnIsUsedAt178AndNeverAt133) {
  // The widescreen spawn has one size and the ordinary one two, so the widescreen one is preferred
  // whenever it is allowed. That makes the outcome certain in each case.
  spec.spawns = {{{0, -2, 0}, {HOSize::Small}, true}, {{3, -2, 0}, {HOSize::Small, HOSize::Medium}}};
  spec.tasks = {Task({{HOType::Apple, 1}})};
  struct Case {
    int width, height;
    const char* spawn;
  };
  // The last two sizes close in on the limit: 1360 / 1000 = 1.36 still counts as wide, 1359 / 1000
  // = 1.359 does not.
  for (const Case& c : {Case{1920, 1080, "Spawn0"}, Case{1024, 768, "Spawn1"}, Case{1360, 1000, "Spawn0"},
                        Case{1359, 1000, "Spawn1"}}) {
    // Set before InitLevel, which chooses the spawns for the screen as it is at that moment.
    engine::Screen::SetResolution(c.width, c.height);
    SceneObject* holder = SceneObject::Create("Holder");
    auto* level = QEV::InstantiateInactive(kLevelTemplate, nullptr, "test")->GetComponent<QEV::HOLevel>();
    QEV::HOLevel* copy = level->MakeCopy(holder->transform());
    SceneObject* prototype = QEV::InstantiateInactive(ObjectPath(HOType::Apple), &holder->transform(), "test");
    copy->InitLevel({prototype->GetComponent<QEV::HiddenObject>()});
    ASSERT_EQ(copy->GetAllExistingHO().size(), 1u);
    EXPECT_EQ(copy->GetAllExistingHO()[0]->transform().parent()->gameObject().name(), c.spawn) << c.width;
    // The copy and the prototype hang below the holder and go with it. The level instance was made
    // without a parent, so it needs its own call.
    engine::DestroyImmediate(holder);
    engine::DestroyImmediate(&level->gameObject());
  }
}

TEST_F(HOLevelTest, AnEntryWithCountZeroPlacesNothingAndIsMetFromTheStart) {
  spec.spawns = {{{0, -2, 0}}, {{3, -2, 0}}};
  spec.tasks = {Task({{HOType::Apple, 0}, {HOType::Ball, 1}})};
  Build();
  Frames(1);
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_EQ(Copies()[0]->type, HOType::Ball);
  EXPECT_FALSE(Level()->IsLevelComplete());
  // One ball completes the task: the apple entry asks for 0 and the tally already stands at 0.
  Level()->AddFindedObject(HOType::Ball);
  EXPECT_TRUE(Level()->IsLevelComplete());
}

TEST_F(HOLevelTest, MissingSpawnsAndTemplatesAreLoggedAndTheTaskAsksOnlyForWhatWasPlaced) {
  databaseKinds = {HOType::Apple, HOType::Ball};
  spec.spawns = {{{0, -2, 0}}, {{3, -2, 0}}};
  // Each entry meets a different limit: three apples for two spawns, hats with no template in the
  // database, and a kind that is asked for zero times.
  spec.tasks = {Task({{HOType::Apple, 3}, {HOType::Hat, 2}, {HOType::Ball, 0}})};
  Build();
  Frames(1);
  EXPECT_TRUE(log.Contains("HOLevel: no hidden-object template of kind Hat"));
  EXPECT_TRUE(log.Contains("HOLevel: no free spawn for a Apple"));
  ASSERT_EQ(Copies().size(), 2u);
  // The level's own task is lowered to what could be placed, apples from 3 to 2 and hats from 2 to
  // 0. Otherwise it could never be completed.
  EXPECT_EQ(Level()->GetEtalonTask().Find(HOType::Apple)->count, 2);
  EXPECT_EQ(Level()->GetEtalonTask().Find(HOType::Hat)->count, 0);
  // The level data itself is left as it was.
  EXPECT_EQ(manager->level->_levelTasks[0].objectTasks[0].count, 3);

  // Found both: the level can still finish.
  for (int i = 0; i < 2; ++i) {
    // The first copy is taken both times, because a found object is destroyed and drops out of the
    // list.
    Tap(Copies()[0]);
    // The find takes 45 frames and the cell 30, so 90 leave some to spare before the next tap.
    Frames(90);  // the find animation and the cell's
  }
  EXPECT_TRUE(Level()->isCompleted);
  EXPECT_TRUE(manager->IsComplete);
}

TEST_F(HOLevelTest, DraggedCopiesTargetTheFirstTargetForTheFirstHalfAndTheSecondAfter) {
  spec.gatherMode = GatherMode::Dragging;
  spec.spawns = {{{-3, -2, 0}}, {{0, -2, 0}}, {{3, -2, 0}}};
  spec.targets = {{-5, 3, 0}, {5, 3, 0}};
  spec.tasks = {Task({{HOType::Apple, 1}, {HOType::Ball, 1}, {HOType::Cup, 1}})};
  Build();
  Frames(1);
  const auto copies = Copies();
  ASSERT_EQ(copies.size(), 3u);
  // Half of three copies is 1 in whole numbers, so only index 0 goes to the first target, and
  // indices 1 and 2 go to the second.
  EXPECT_EQ(copies[0]->gather->targetPosition, (Vector3{-5, 3, 0}));
  EXPECT_EQ(copies[1]->gather->targetPosition, (Vector3{5, 3, 0}));
  EXPECT_EQ(copies[2]->gather->targetPosition, (Vector3{5, 3, 0}));
  // In dragging mode a copy gets no tap handler, so a plain tap cannot find it.
  EXPECT_EQ(copies[0]->GetComponent<QEV::TapObject>(), nullptr);
}

TEST_F(HOLevelTest, OneDraggedCopyUsesTheSecondTargetAndShortTargetDataIsLogged) {
  spec.gatherMode = GatherMode::Dragging;
  spec.spawns = {{{0, -2, 0}}};
  spec.targets = {{-5, 3, 0}, {5, 3, 0}};
  spec.tasks = {Task({{HOType::Apple, 1}})};
  Build();
  Frames(1);
  // Half of one copy is 0 in whole numbers, so the first half is empty and even index 0 falls in
  // the second.
  EXPECT_EQ(Copies()[0]->gather->targetPosition, (Vector3{5, 3, 0}));
  EXPECT_TRUE(log.Problems().empty());

  spec.targets = {{-5, 3, 0}};
  SceneObject* holder = SceneObject::Create("Holder");
  QEV::HOLevel* copy = manager->level->MakeCopy(holder->transform());
  copy->_levelTasks = spec.tasks;
  // The copy is initialised by hand with the manager's database, so the check of the targets runs
  // again without building a second scene.
  copy->InitLevel(manager->_HODatabase);
  EXPECT_TRUE(log.Contains("HOLevel: \"Level\" needs two target positions, has 1"));
}

}  // namespace
}  // namespace hotest
