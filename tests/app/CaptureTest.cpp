#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "app/Player.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageCodec.h"
#include "support/TempDataDir.h"

namespace {

TEST(Capture, TheOptionTakesAFolder) {
  std::string error;
  auto o = ollop::ParseOptions({"--capture", "/tmp/shots"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->captureDir, "/tmp/shots");
  EXPECT_FALSE(ollop::ParseOptions({"--capture"}, error));
  EXPECT_EQ(error, "--capture needs a value");
  EXPECT_TRUE(ollop::ParseOptions({}, error)->captureDir.empty());
}

TEST(Capture, ThePlayerWritesAFrameOfEachFinishedSceneSwitch) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  ollop::PlayerOptions options;
  options.frames = 120;
  options.dataDir = (dir.path() / "data").string();
  options.captureDir = (dir.path() / "shots").string();
  options.logLevel = engine::LogType::Error;
  ASSERT_EQ(ollop::Play(options), 0);

  // The start scene hands over to the first scene before its switch ends, so
  // one capture: the first scene once its fade has cleared.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(options.captureDir)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  std::smatch match;
  const std::string name = files[0].filename().string();
  ASSERT_TRUE(std::regex_match(name, match, std::regex(R"((\d+)-MainMenu\.png)"))) << name;
  EXPECT_TRUE(log.Contains("ollop: captured " + name));

  std::ifstream in(files[0], std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto decoded = engine::image::Decode(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, engine::Screen::width());
  EXPECT_EQ(decoded->height, engine::Screen::height());
  EXPECT_TRUE(log.Problems().empty());
}

TEST(Capture, AFolderThatCannotBeMadeStopsThePlayer) {
  testsupport::TempDataDir dir;
  std::ofstream(dir.path() / "file") << "x";
  engine::LogCapture log;
  ollop::PlayerOptions options;
  options.frames = 5;
  options.dataDir = (dir.path() / "data").string();
  options.captureDir = (dir.path() / "file" / "shots").string();
  options.logLevel = engine::LogType::Exception;
  EXPECT_EQ(ollop::Play(options), 1);
  EXPECT_TRUE(log.Contains("ollop: cannot make the capture folder"));
}

}  // namespace
