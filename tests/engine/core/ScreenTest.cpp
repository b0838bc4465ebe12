/*
 * Checks the size, density and rotation rules of Screen, whose state is reached through static
 * functions and not through an object. Several tests begin by reading or relying on starting
 * values, such as windowed mode, 160 dpi and landscape left, so they hold only if Screen is at its
 * defaults when each one starts.
 */
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include "engine/core/Exception.h"

namespace engine {
namespace {

using O = ScreenOrientation;

TEST(Screen, ResolutionKeepsOrSetsTheFullScreenFlagAndNeverGoesBelowOnePixel) {
  EXPECT_FALSE(Screen::fullScreen());
  Screen::SetResolution(1920, 1080, true);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_TRUE(Screen::fullScreen());

  Screen::SetResolution(800, 600);  // the short form leaves the flag alone
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Screen::width(), 800);

  // Zero and negative sizes are both raised to 1.
  Screen::SetResolution(0, -5, false);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  EXPECT_FALSE(Screen::fullScreen());
}

TEST(Screen, DensityStartsAtTheBaselineOfOnePixelPerDensityPixel) {
  EXPECT_FLOAT_EQ(Screen::dpi(), 160);
  Screen::SetDpi(480);
  EXPECT_FLOAT_EQ(Screen::dpi(), 480);
}

TEST(ScreenRotation, AutoRotationFollowsTheDeviceOnlyWhereAllowed) {
  EXPECT_EQ(Screen::requestedOrientation(), O::AutoRotation);
  EXPECT_EQ(Screen::orientation(), O::LandscapeLeft);

  Screen::SetDeviceOrientation(O::LandscapeRight);
  EXPECT_EQ(Screen::orientation(), O::LandscapeRight);

  Screen::SetAutorotateToPortrait(false);
  // Portrait is not allowed at this point, so the screen keeps its last allowed orientation.
  Screen::SetDeviceOrientation(O::Portrait);
  EXPECT_EQ(Screen::orientation(), O::LandscapeRight);  // stays where it was

  // The device does not move here: the setter itself has to apply the orientation the device is
  // already in.
  Screen::SetAutorotateToPortrait(true);  // allowing it turns the screen to the device
  EXPECT_EQ(Screen::orientation(), O::Portrait);

  Screen::SetDeviceOrientation(O::PortraitUpsideDown);
  EXPECT_EQ(Screen::orientation(), O::PortraitUpsideDown);
}

TEST(ScreenRotation, AFixedOrientationIgnoresTheDeviceUntilAutoRotationIsBack) {
  Screen::SetOrientation(O::Portrait);
  EXPECT_EQ(Screen::orientation(), O::Portrait);
  EXPECT_EQ(Screen::requestedOrientation(), O::Portrait);
  // The device's turn is remembered though the screen ignores it, which is why returning to auto
  // rotation below gives LandscapeRight at once.
  Screen::SetDeviceOrientation(O::LandscapeRight);
  EXPECT_EQ(Screen::orientation(), O::Portrait);

  // A fixed orientation is kept even when rotation may not reach it.
  Screen::SetAutorotateToLandscapeLeft(false);
  Screen::SetOrientation(O::LandscapeLeft);
  EXPECT_EQ(Screen::orientation(), O::LandscapeLeft);

  Screen::SetOrientation(O::AutoRotation);
  EXPECT_EQ(Screen::orientation(), O::LandscapeRight);
  EXPECT_EQ(Screen::deviceOrientation(), O::LandscapeRight);
}

TEST(ScreenRotation, ADeviceCannotBeHeldInAutoRotation) {
  // AutoRotation is a request and not a way to hold a device. The refused call leaves the earlier
  // device orientation in place.
  EXPECT_THROW(Screen::SetDeviceOrientation(O::AutoRotation), ArgumentException);
  EXPECT_EQ(Screen::deviceOrientation(), O::LandscapeLeft);
}

}  // namespace
}  // namespace engine
