/*
 * Keeps the screen's settings in one shared state that the static methods read and write.
 * Orientation is held as three values: the one requested, the one the device is in and the one
 * shown. Changing the request, the device or a rotation flag ends in FollowDevice, which brings
 * the shown value in line when automatic rotation permits it.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/Exception.h"

namespace engine {
namespace {

struct State {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  float dpi = 160;
  ScreenOrientation requested = ScreenOrientation::AutoRotation;
  ScreenOrientation device = ScreenOrientation::LandscapeLeft;
  ScreenOrientation shown = ScreenOrientation::LandscapeLeft;
  bool toPortrait = true;
  bool toPortraitUpsideDown = true;
  bool toLandscapeLeft = true;
  bool toLandscapeRight = true;
  int sleepTimeout = Screen::kSystemSetting;
  Color lastClear = Color::clear();
  int clears = 0;
};

State& state() {
  static State s;
  return s;
}

// AutoRotation gives false because it names no orientation that could be shown.
bool Allowed(ScreenOrientation o) {
  const State& s = state();
  switch (o) {
    case ScreenOrientation::Portrait:
      return s.toPortrait;
    case ScreenOrientation::PortraitUpsideDown:
      return s.toPortraitUpsideDown;
    case ScreenOrientation::LandscapeLeft:
      return s.toLandscapeLeft;
    case ScreenOrientation::LandscapeRight:
      return s.toLandscapeRight;
    case ScreenOrientation::AutoRotation:
      break;
  }
  return false;
}

// Under automatic rotation the screen turns with the device when it may;
// otherwise it stays where it was.
void FollowDevice() {
  State& s = state();
  if (s.requested == ScreenOrientation::AutoRotation && Allowed(s.device)) s.shown = s.device;
}

// The member pointer lets the four flag setters share one path. Switching a flag on can turn the
// screen at once: with the device already in Portrait and the screen held in LandscapeLeft,
// allowing Portrait shows it immediately. Switching off the flag of the orientation now shown
// leaves the screen as it is.
void SetFlag(bool State::*flag, bool allowed) {
  state().*flag = allowed;
  FollowDevice();
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
bool Screen::fullScreen() { return state().fullScreen; }

void Screen::SetResolution(int width, int height) { SetResolution(width, height, state().fullScreen); }

void Screen::SetResolution(int width, int height, bool fullscreen) {
  State& s = state();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
  s.fullScreen = fullscreen;
}

float Screen::dpi() { return state().dpi; }
void Screen::SetDpi(float dpi) { state().dpi = dpi; }

ScreenOrientation Screen::orientation() { return state().shown; }
ScreenOrientation Screen::requestedOrientation() { return state().requested; }

void Screen::SetOrientation(ScreenOrientation orientation) {
  State& s = state();
  s.requested = orientation;
  // A fixed orientation is shown without asking the flags, which limit automatic rotation only,
  // and FollowDevice then does nothing. For AutoRotation the shown value is kept until
  // FollowDevice finds the device's orientation allowed.
  if (orientation != ScreenOrientation::AutoRotation) s.shown = orientation;
  FollowDevice();
}

bool Screen::autorotateToPortrait() { return state().toPortrait; }
void Screen::SetAutorotateToPortrait(bool allowed) { SetFlag(&State::toPortrait, allowed); }
bool Screen::autorotateToPortraitUpsideDown() { return state().toPortraitUpsideDown; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { SetFlag(&State::toPortraitUpsideDown, allowed); }
bool Screen::autorotateToLandscapeLeft() { return state().toLandscapeLeft; }
void Screen::SetAutorotateToLandscapeLeft(bool allowed) { SetFlag(&State::toLandscapeLeft, allowed); }
bool Screen::autorotateToLandscapeRight() { return state().toLandscapeRight; }
void Screen::SetAutorotateToLandscapeRight(bool allowed) { SetFlag(&State::toLandscapeRight, allowed); }

void Screen::SetDeviceOrientation(ScreenOrientation orientation) {
  // Checked before anything is stored, so a rejected call changes nothing and FollowDevice can
  // never copy AutoRotation into the shown value.
  if (orientation == ScreenOrientation::AutoRotation)
    throw ArgumentException("a device is held in one orientation, not AutoRotation", "orientation");
  // Stored even while a fixed orientation is requested, so a later switch to AutoRotation can go
  // straight to how the device is held.
  state().device = orientation;
  FollowDevice();
}

ScreenOrientation Screen::deviceOrientation() { return state().device; }

int Screen::sleepTimeout() { return state().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { state().sleepTimeout = seconds; }

void Screen::ClearColor(Color color) {
  state().lastClear = color;
  ++state().clears;
}
Color Screen::lastClearColor() { return state().lastClear; }
int Screen::clearCount() { return state().clears; }

}  // namespace engine
