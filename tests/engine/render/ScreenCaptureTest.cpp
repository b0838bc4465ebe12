/*
 * Draws a camera's plain green background and checks that the captured frame survives the trip
 * through a PNG. One test writes a file, reads its bytes back and decodes them, then decodes an
 * in-memory capture at twice the size. The other aims at a folder that does not exist and expects
 * a false result, no file and a log message.
 */
#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "support/TempDir.h"

namespace engine {
namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenCapture, WritesAPngOfTheFrameThatDecodesBack) {
  Screen::SetResolution(64, 32);
  auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
  camera->SetBackgroundColor({0, 1, 0, 1});
  testsupport::TempDir dir;
  const auto file = dir.path() / "shot.png";
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file.string()));

  auto decoded = image::Decode(ReadBytes(file));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 64);
  EXPECT_EQ(decoded->height, 32);
  EXPECT_EQ(decoded->rgba[0], 0);
  EXPECT_EQ(decoded->rgba[1], 255);
  EXPECT_EQ(decoded->rgba[3], 255);

  // The argument multiplies both sides of the 64 x 32 screen, giving 128 x 64.
  auto larger = image::Decode(ScreenCapture::CaptureScreenshotAsPNG(2));
  ASSERT_TRUE(larger);
  EXPECT_EQ(larger->width, 128);
  EXPECT_EQ(larger->height, 64);
}

TEST(ScreenCapture, AFileThatCannotBeWrittenIsLogged) {
  testsupport::TempDir dir;
  // Must exist before the capture so that the message is caught.
  LogCapture log;
  const auto file = dir.path() / "missing-folder" / "shot.png";
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot(file.string()));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(log.Contains("ScreenCapture: could not write"));
}

}  // namespace
}  // namespace engine
