/*
 * Renders a frame, encodes it to PNG in memory and, for the file variant, passes the finished
 * bytes to an atomic write.
 */
#include "engine/render/ScreenCapture.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/FrameRenderer.h"

namespace engine {

std::vector<uint8_t> ScreenCapture::CaptureScreenshotAsPNG(int superSize) {
  return image::EncodePng(FrameRenderer::Draw(superSize));
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
  const std::vector<uint8_t> png = CaptureScreenshotAsPNG(superSize);
  std::string error;
  // The explicit size matters: PNG data contains zero bytes, which would cut a C string short.
  if (WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error))
    return true;
  Log::Error("ScreenCapture: could not write \"" + path + "\": " + error);
  return false;
}

}  // namespace engine
