// The run's table of levels: levels played in the run, levels the map shows
// starred from before it, and the level a run could not finish.
#include <gtest/gtest.h>

#include "AutoplayScenes.h"
#include "autoplay/LevelTable.h"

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
