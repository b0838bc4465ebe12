#pragma once
// The screen capture: the current frame (FrameRenderer) as a PNG image.
#include <string>
#include <vector>

namespace engine {

class ScreenCapture {
 public:
  ScreenCapture() = delete;
  // The frame as PNG bytes, `superSize` times the screen's size.
  static std::vector<uint8_t> CaptureScreenshotAsPNG(int superSize = 1);
  // Writes the frame as a PNG file (replacing it in one step). A file that
  // cannot be written is logged ("ScreenCapture: ...") and gives false.
  static bool CaptureScreenshot(const std::string& path, int superSize = 1);
};

}  // namespace engine
