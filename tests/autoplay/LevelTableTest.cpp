// The run's table of levels: levels played in the run, levels the map shows
// starred from before it, and the level a run could not finish.
#include <gtest/gtest.h>

#include "AutoplayScenes.h"
#include "autoplay/LevelTable.h"
#include "engine/platform/Prefs.h"
#include "support/TempDataDir.h"

using namespace autoplaytest;
using autoplay::LevelTable;
using autoplay::ScreenView;

namespace {

// A map of three level buttons, the first two open; button N shows `lit[N-1]`
// of its three stars white (an earned star), the others grey.
void BuildStarredMap(const int (&lit)[3]) {
  MakeCameraAndEvents();
  SceneObject* canvas = MakeCanvas("MapCanvas");
  for (int level = 1; level <= 3; ++level) {
    Button* button = MakeButton("LevelButton" + std::to_string(level), canvas, {300.0f * level, 360});
    button->SetInteractable(level <= 2);
    for (int star = 1; star <= 3; ++star) {
      SceneObject* image = MakePanel("Star" + std::to_string(star), &button->gameObject(), {20.0f * star, 10}, {15, 15});
      image->GetComponent<Image>()->SetColor(star <= lit[level - 1] ? Color::white() : Color{0.4f, 0.4f, 0.4f, 1});
    }
  }
}

}  // namespace

TEST(LevelTable, CountsLevelsStarredOnTheMapAsFinishedBeforeAndNamesTheOneItCouldNotFinish) {
  BuildStarredMap({3, 0, 0});
  LevelTable table;
  table.SawMap(ScreenView::Look());
  EXPECT_EQ(table.MapSummary(), "open levels 1 2, stars 3 0");
  EXPECT_TRUE(table.FinishedAtAll(1));
  EXPECT_FALSE(table.FinishedInRun(1));
  EXPECT_FALSE(table.FinishedAtAll(2));

  table.Entered(2, "Level2CutScene", 10.0);
  table.SceneArrived("Level2");
  table.Finished(4, "Level2");
  table.BackOnMap(40.5);
  EXPECT_TRUE(table.AllFinished(2));
  EXPECT_EQ(table.finishedInRun(), 1);

  table.Entered(3, "Level3", 50.0);
  table.Failed("stuck", "Level3", 3, 111.0);
  EXPECT_FALSE(table.AllFinished(3));
  const std::vector<std::string> lines = table.Lines(4);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "level  scene                     stars  seconds  result");
  EXPECT_EQ(lines[1], "    1  -                             3        -  finished before this run");
  EXPECT_EQ(lines[2], "    2  Level2                        4     30.5  finished");
  EXPECT_EQ(lines[3], "    3  Level3                        -     61.0  stuck");
  EXPECT_EQ(lines[4], "    4  -                             -        -  not reached");
}

TEST(LevelTable, ALevelLeftBeforeItsResultIsNotFinishedAndAFailureOffTheLevelsGoesToTheNextOne) {
  BuildStarredMap({0, 0, 0});
  LevelTable table;
  table.SawMap(ScreenView::Look());
  table.Entered(1, "Level1", 0.0);
  table.BackOnMap(5.0);  // the child went home from the pause dialogue
  EXPECT_FALSE(table.FinishedAtAll(1));
  table.Failed("frame limit", "Map", 3, 70.0);
  EXPECT_EQ(table.Lines(3)[1], "    1  Map                           -        -  frame limit");
}

// The map lights at most three stars; the table gives the stars the game
// saved for a level finished before the run.
TEST(LevelTable, ALevelFinishedBeforeTheRunShowsTheStarsTheGameSaved) {
  testsupport::TempDataDir dir;
  engine::Prefs::SetInt("LevelStars1", 5);
  BuildStarredMap({3, 0, 0});
  LevelTable table;
  table.SawMap(ScreenView::Look());
  EXPECT_EQ(table.MapSummary(), "open levels 1 2, stars 3 0");
  EXPECT_EQ(table.Lines(1)[1], "    1  -                             5        -  finished before this run");
}

// A level played to its stars stays finished when it is played again and
// the run ends there: the reason goes to the first level not finished.
TEST(LevelTable, ALevelFinishedInTheRunIsNeverBlamed) {
  BuildStarredMap({0, 0, 0});
  LevelTable table;
  table.SawMap(ScreenView::Look());
  table.Entered(1, "Level1", 0.0);
  table.Finished(5, "Level1");
  table.BackOnMap(20.0);
  table.Entered(1, "Level1", 30.0);  // again, left before its panel
  table.BackOnMap(35.0);
  EXPECT_TRUE(table.FinishedInRun(1));
  table.Entered(1, "Level1", 40.0);  // and again, until the frames run out
  table.Failed("frame limit", "Level1", 2, 100.0);
  EXPECT_TRUE(table.FinishedInRun(1));
  EXPECT_EQ(table.finishedInRun(), 1);
  const std::vector<std::string> lines = table.Lines(2);
  EXPECT_EQ(lines[1], "    1  Level1                        5     20.0  finished");
  EXPECT_EQ(lines[2], "    2  Level1                        -        -  frame limit");

  // With every level finished, the failure is nobody's.
  LevelTable all;
  all.Entered(1, "Level1", 0.0);
  all.Finished(4, "Level1");
  all.BackOnMap(10.0);
  all.Entered(1, "Level1", 20.0);
  all.Failed("stuck", "Level1", 1, 90.0);
  EXPECT_EQ(all.Lines(1)[1], "    1  Level1                        4     10.0  finished");

  // Its stars shown when the frames run out, before the map is back.
  LevelTable shown;
  shown.Entered(1, "Level1", 0.0);
  shown.Finished(3, "Level1");
  shown.Failed("frame limit", "Level1", 1, 50.0);
  EXPECT_EQ(shown.Lines(1)[1], "    1  Level1                        3     50.0  finished");
}
