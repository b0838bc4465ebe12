// Panning by a held finger: which way each screen region pans, where the
// borders stop it, and the two-step tutorial, to the frame.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/minigames/binoculars/BinocularsMovement.h"
#include "tests/game/minigames/binoculars/BinocularsRig.h"

namespace gametest::binoculars {
namespace {

using engine::Pointer;

class BinocularsMovementTest : public BinocularsFixture {};

// The borders start well beyond the stop bounds of 8.6 and 4.4 units, so with this size no side
// blocks the first steps in either axis.
constexpr Vector2 kWide{20, 11};

// One press and the shift of the panorama expected after a single frame. The signs of perFrame
// also decide which direction words must be logged, so a zero means that the axis neither moves
// nor logs.
struct PanCase {
  const char* name;
  Vector2 pointer;
  Vector2 half;  // the panorama's half size: its borders
  Vector2 perFrame;
};

TEST_F(BinocularsMovementTest, EachRegionOfTheScreenPansItsOwnWayUntilABorderStops) {
  const PanCase cases[] = {
      {"lower left pans right and up", {100, 100}, kWide, {kStep, kStep}},
      {"upper left pans right and down", {100, 600}, kWide, {kStep, -kStep}},
      {"lower right pans left and up", {1200, 100}, kWide, {-kStep, kStep}},
      {"the vertical centre line counts as the right half", {640, 100}, kWide, {-kStep, kStep}},
      {"the screen's centre counts as right and upper", {640, 360}, kWide, {-kStep, -kStep}},
      // Left border at -8 lies inside the screen's left edge + 1 (-8.6).
      {"a left border inside the screen stops the left half only", {100, 100}, {8, 11}, {0, kStep}},
      {"a low top border stops the upper half", {1200, 600}, {20, 4}, {-kStep, 0}},
  };
  for (const PanCase& c : cases) {
    SCOPED_TRACE(c.name);
    QEV::BinocularsBackground* background = PlacePanorama({std::string("Pan/") + c.name, c.half, {}});
    // Capturing starts after the panorama is placed, so the counts below cover only the frames of
    // this case.
    engine::LogCapture log;
    Pointer::Press(c.pointer);
    Frames(1);
    const Vector3 moved = At(background);
    EXPECT_FLOAT_EQ(moved.x, c.perFrame.x);
    EXPECT_FLOAT_EQ(moved.y, c.perFrame.y);
    // The words name the way the view travels, which is opposite to the panorama: a panorama
    // moving right (x > 0) logs "to the left", and one moving down logs "up". A blocked axis
    // expects neither of its words.
    EXPECT_EQ(log.Count("влево"), c.perFrame.x > 0 ? 1 : 0);
    EXPECT_EQ(log.Count("вправо"), c.perFrame.x < 0 ? 1 : 0);
    EXPECT_EQ(log.Count("вверх"), c.perFrame.y < 0 ? 1 : 0);
    EXPECT_EQ(log.Count("вниз"), c.perFrame.y > 0 ? 1 : 0);
    Pointer::Release();
    Frames(1);
    EXPECT_EQ(At(background), moved) << "a released pointer pans nothing";
    background->gameObject().SetActive(false);
  }
}

TEST_F(BinocularsMovementTest, HoldingStopsWhereTheBorderComesOneUnitInsideTheScreen) {
  QEV::BinocularsBackground* background = PlacePanorama({"Pan/Long", kWide, {}});
  const auto& borders = background->movement()->screenBorders();
  // Half the screen less one unit: 5.4 - 1 = 4.4 upwards and 9.6 - 1 = 8.6 sideways, negated for
  // the bottom and the left.
  EXPECT_FLOAT_EQ(borders[QEV::BinocularsMovement::Top], 4.4f);
  EXPECT_FLOAT_EQ(borders[QEV::BinocularsMovement::Right], 8.6f);
  EXPECT_FLOAT_EQ(borders[QEV::BinocularsMovement::Bottom], -4.4f);
  EXPECT_FLOAT_EQ(borders[QEV::BinocularsMovement::Left], -8.6f);

  Pointer::Press({100, 100});
  // At 0.1 units a frame this could cover 60 units, while the left border needs only 20 - 8.6 =
  // 11.4 and the bottom one 11 - 4.4 = 6.6. Both axes have therefore stopped long before the end,
  // each on its own.
  Frames(600);
  // The last step is taken while the border still lies on or outside x = -8.6.
  const Vector3 stop = At(background);
  EXPECT_GT(stop.x - kWide.x, -8.6f);
  // The stop lies within one step of the bound, not exactly on it. The factor 1.001 leaves room
  // for the rounding that builds up over more than a hundred float additions.
  EXPECT_LE(stop.x - kWide.x, -8.6f + kStep * 1.001f);
  EXPECT_GT(stop.y - kWide.y, -4.4f);
  EXPECT_LE(stop.y - kWide.y, -4.4f + kStep * 1.001f);
  Frames(60);
  EXPECT_EQ(At(background), stop);

  // The other way it pans again, down to the opposite bounds.
  Pointer::Move({1200, 600});
  // From about +11.4 to -11.4 is 22.8 units, or some 228 frames, so 1200 are ample. Now the right
  // and top borders, at position plus half size, are the ones that stop the movement.
  Frames(1200);
  const Vector3 other = At(background);
  EXPECT_LT(other.x + kWide.x, 8.6f);
  EXPECT_GE(other.x + kWide.x, 8.6f - kStep * 1.001f);
  EXPECT_LT(other.y + kWide.y, 4.4f);
  EXPECT_GE(other.y + kWide.y, 4.4f - kStep * 1.001f);
}

TEST_F(BinocularsMovementTest, PanningWaitsForItsPermission) {
  QEV::BinocularsBackground* background = PlacePanorama({"Pan/Locked", kWide, {}});
  // PlacePanorama has already allowed panning, so the permission has to be withdrawn before the
  // press.
  background->EnableMove(false);
  Pointer::Press({100, 100});
  Frames(30);
  EXPECT_EQ(At(background), Vector3(0, 0, 0));
  // The finger is still down from before. Panning resumes on the next frame without a new press,
  // and the 30 locked frames are not made up for: the shift is a single step.
  background->movement()->UnFocuse();
  Frames(1);
  EXPECT_FLOAT_EQ(At(background).x, kStep);
}

TEST_F(BinocularsMovementTest, TheTutorialShowsTheLeftFingerAfterTwoSecondsThenTheRightOne) {
  QEV::BinocularsBackground* background = PlacePanorama({"Pan/Tutorial", kWide, {}});
  ASSERT_TRUE(background->movement()->started());
  // Started on the frame before: two seconds are 120 frames from there.
  Frames(118);
  EXPECT_FALSE(FingerShown("F1"));
  Frames(1);
  EXPECT_TRUE(FingerShown("F1"));
  EXPECT_FALSE(FingerShown("F2"));

  Pointer::Press({1200, 100});  // the right side first does not count
  Frames(3);
  EXPECT_TRUE(FingerShown("F1"));
  // The pointer slides over without a release, so the step depends on where the finger is held and
  // not on a fresh press.
  Pointer::Move({100, 100});
  Frames(1);
  EXPECT_FALSE(FingerShown("F1"));
  EXPECT_TRUE(FingerShown("F2"));
  Pointer::Move({1200, 100});
  Frames(1);
  EXPECT_FALSE(FingerShown("F2"));
  EXPECT_FALSE(background->movement()->triger);
  EXPECT_FALSE(background->movement()->trigerTwo);
}

TEST_F(BinocularsMovementTest, AChildWhoHeldTheLeftSideEarlyNeverGetsTheFirstFingerBack) {
  PlacePanorama({"Pan/Early", kWide, {}});
  // Pressed before the two seconds are up: the first step counts as done and the second finger
  // shows after one frame.
  Pointer::Press({100, 100});
  Frames(1);
  EXPECT_TRUE(FingerShown("F2"));
  Pointer::Release();
  // Three seconds, well past the two-second delay, so a first finger still waiting to be shown
  // would have appeared by now. The second one stays because the right side was never held.
  Frames(180);
  EXPECT_FALSE(FingerShown("F1"));
  EXPECT_TRUE(FingerShown("F2"));
}

}  // namespace
}  // namespace gametest::binoculars
