#pragma once
// A developer tool: on a hotkey it captures the screen into a PNG file named
// "Sccreenshot_HH-mm-ss(<w>x<h>).png" in the working directory. The resized
// capture takes a whole series, setting the screen to each store resolution
// in turn (and back afterwards); the default capture takes the screen as it
// is. OnScreenShutter tells when a series starts and ends, so overlays can
// hide meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/routines/Routine.h"
#include "foundation/app/ScreenResolution.h"

namespace QEV {

class ScreenShootTaker : public std::enable_shared_from_this<ScreenShootTaker> {
 public:
  std::vector<ScreenResolution> resolutions{{1280, 720, 1}, {1104, 621, 2}, {1366, 1024, 2}, {1344, 621, 2}};
  bool lockingAspects = false;
  engine::KeyCode resizedCaptureHotkey = engine::KeyCode::None;
  engine::KeyCode defaultCaptureHotkey = engine::KeyCode::None;
  // No series is running.
  bool canGetShot = true;

  engine::Event<bool> OnScreenShutter;

  // Registers both hotkeys with the key listener, unless `notResizedCapture`
  // is None: then neither is and the taker has no hotkeys.
  static std::shared_ptr<ScreenShootTaker> Create(engine::KeyCode resizedCapture, engine::KeyCode notResizedCapture,
                                                  bool lockingAspects);
  ~ScreenShootTaker();

  void AddКesolution(const ScreenResolution& resolution) { resolutions.push_back(resolution); }
  // The hotkey handlers; other keys are ignored.
  void TakeScreenShot(engine::KeyCode key);
  void TakeDefaultScreenShot(engine::KeyCode key);

  // "Sccreenshot_" and the local time as "HH-mm-ss".
  static std::string ShotName();

 private:
  static engine::Routine Series(std::shared_ptr<ScreenShootTaker> self);
  bool registered_ = false;
};

}  // namespace QEV
