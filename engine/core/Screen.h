#pragma once
// The screen the game draws on. Headless it is what the player and tests set:
// a size with a full-screen flag, a pixel density, and an orientation that
// either stays where it is put or follows the device within the orientations
// that automatic rotation may turn to.
#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  // Sizes below one pixel become one. This form keeps the full-screen flag.
  static void SetResolution(int width, int height);
  static void SetResolution(int width, int height, bool fullscreen);

  // Pixels per inch; 160 until set, so one density-independent pixel is one pixel.
  static float dpi();
  static void SetDpi(float dpi);

  // The orientation the screen shows now; never AutoRotation.
  static ScreenOrientation orientation();
  // A fixed orientation turns the screen to it and keeps it there.
  // AutoRotation lets the screen follow the device, but only to the
  // orientations whose flag below is on.
  static void SetOrientation(ScreenOrientation orientation);
  // What was asked of SetOrientation (AutoRotation until then).
  static ScreenOrientation requestedOrientation();

  // Where automatic rotation may turn the screen; all on until changed.
  static bool autorotateToPortrait();
  static void SetAutorotateToPortrait(bool allowed);
  static bool autorotateToPortraitUpsideDown();
  static void SetAutorotateToPortraitUpsideDown(bool allowed);
  static bool autorotateToLandscapeLeft();
  static void SetAutorotateToLandscapeLeft(bool allowed);
  static bool autorotateToLandscapeRight();
  static void SetAutorotateToLandscapeRight(bool allowed);

  // The device was turned (the sensor of a real device; tests and the player
  // call it). Starts as LandscapeLeft. AutoRotation is no way to hold a device
  // and throws an argument error.
  static void SetDeviceOrientation(ScreenOrientation orientation);
  static ScreenOrientation deviceOrientation();

  // Seconds of inactivity before the screen dims; kNeverSleep keeps it on.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);

  // Clears the colour buffer. Nothing is drawn headless, so the clear is
  // recorded for whoever checks what the screen showed.
  static void ClearColor(Color color);
  static Color lastClearColor();
  static int clearCount();
};

}  // namespace engine
