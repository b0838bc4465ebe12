/*
 * Checks that ScreenResolution prints its scaled size and applies its unscaled one. SetScreen
 * compares the given aspect ratio with its own shape when locked, then sets a windowed resolution,
 * with the sides swapped for a vertical screen. A refusal returns false, logs a warning and leaves
 * the screen as it was.
 */
#include "foundation/app/ScreenResolution.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

using namespace engine;
using namespace QEV;

namespace {

TEST(ScreenResolution, PrintsTheScaledSizeWidthFirstWhenHorizontal) {
  // The third value multiplies both sides in the text: 1280 x 2 = 2560 and 720 x 2 = 1440.
  const ScreenResolution r(1280, 720, 2);
  EXPECT_EQ(r.ToString(true), "(2560x1440)");
  EXPECT_EQ(r.ToString(false), "(1440x2560)");
  EXPECT_EQ(ScreenResolution(1104, 621, 1).ToString(true), "(1104x621)");
}

TEST(ScreenResolution, LockedAspectRefusesADifferentShapeWithAWarning) {
  Screen::SetResolution(800, 600, true);
  LogCapture log;
  // 1280 / 720 is about 1.778, which is 0.278 away from 1.5 and beyond the tolerance of 0.1.
  EXPECT_FALSE(ScreenResolution(1280, 720, 1).SetScreen(1.5f, true, true));
  auto warnings = log.OfType(LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message,
            "The current aspect ratio[1.5] is too different from the required (1280x720)[1.7777778]");
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  EXPECT_TRUE(Screen::fullScreen());
}

TEST(ScreenResolution, SetsTheUnscaledSizeWindowedTurnedForVertical) {
  struct Case {
    float aspect;
    bool horizontal, locked;
    int width, height;
  };
  // 1.7 is about 0.078 from 1.778, and 720 / 1280 is exactly 0.5625. The scale of 2 used below
  // must not reach the screen, so the expected sizes stay at 1280 and 720.
  const Case cases[] = {
      {1.7f, true, true, 1280, 720},      // within 0.1
      {0.5625f, false, true, 720, 1280},  // vertical compares the turned shape
      {4.0f, true, false, 1280, 720},     // unlocked takes any screen
  };
  for (const Case& c : cases) {
    // A tiny full-screen start, so neither the size nor the windowed mode can pass by being left
    // alone.
    Screen::SetResolution(10, 10, true);
    LogCapture log;
    EXPECT_TRUE(ScreenResolution(1280, 720, 2).SetScreen(c.aspect, c.horizontal, c.locked)) << c.aspect;
    EXPECT_EQ(Screen::width(), c.width);
    EXPECT_EQ(Screen::height(), c.height);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_TRUE(log.Problems().empty());
  }
}

}  // namespace

// A zero side has no aspect: the answer would be NaN, which no lock test refuses.
TEST(ScreenResolution, SizesBelowOnePixelAreRefusedWithAWarning) {
  const ScreenResolution sizes[] = {{0, 720, 1}, {1280, 0, 1}, {0, 0, 1}, {-5, 720, 1}};
  for (const ScreenResolution& size : sizes) {
    // The size rule has to hold without the lock too, since an unlocked call does not compare
    // shapes.
    for (const bool locked : {true, false}) {
      SCOPED_TRACE(size.ToString(true) + (locked ? " locked" : " unlocked"));
      Screen::SetResolution(800, 600, true);
      LogCapture log;
      EXPECT_FALSE(size.SetScreen(1.7f, true, locked));
      EXPECT_FALSE(size.SetScreen(0.5625f, false, locked));
      EXPECT_EQ(log.OfType(LogType::Warning).size(), 2u);
      EXPECT_EQ(Screen::width(), 800);
      EXPECT_EQ(Screen::height(), 600);
      EXPECT_TRUE(Screen::fullScreen());
    }
  }
}
