#include <gtest/gtest.h>

#include "BootedPlayer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "app/Player.h"
#include "app/SceneCapture.h"
#include "devpanel/PanelSettings.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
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

TEST(Capture, ThePlayerWritesAFrameOfTheFirstSceneOnceItStandsReady) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  ollop::PlayerOptions options;
  options.frames = 240;
  options.dataDir = (dir.path() / "data").string();
  options.captureDir = (dir.path() / "shots").string();
  options.logLevel = engine::LogType::Error;
  ASSERT_EQ(ollop::Play(options), 0);

  // The start scene hands over to the first scene before its switch ends, so
  // one capture: the first scene once its fade has cleared and its buttons
  // have stood tappable a moment.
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

// The frames of a run's captures of one scene, in order.
std::vector<int> CaptureFrames(const std::string& folder, const std::string& scene) {
  std::vector<int> frames;
  const std::regex name("(\\d+)-" + scene + "\\.png");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, name)) frames.push_back(std::stoi(match[1]));
  }
  std::sort(frames.begin(), frames.end());
  return frames;
}

// A scene is captured once it stands ready for play, not at its switch: the
// map after its intro, once its level buttons show; the Ollop room after its
// intro and talk, once its hint button shows; the runner (played by taps on
// the screen, with nothing to tap) at the child's first tap, not during its
// intro. One capture a visit.
TEST(Capture, EachSceneIsCapturedOnceItStandsReadyForPlay) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  std::string error;
  auto options = ollop::ParseOptions({"--autoplay", "--autoplay-until", "done-2", "--frames", "9000", "--log-level", "error",
                                      "--data-dir", (dir.path() / "data").string(), "--capture",
                                      (dir.path() / "shots").string()},
                                     error);
  ASSERT_TRUE(options) << error;
  std::map<std::string, int> arrived, ready;
  const auto shown = [](const char* name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    return object && object->activeInHierarchy();
  };
  options->afterStep = [&](std::chrono::nanoseconds) {
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    const int frame = engine::Time::frameCount();
    arrived.emplace(scene, frame);
    if ((scene == "Map" && shown("LevelButton1")) || (scene == "OllopRoom" && shown("HintButton")) ||
        (scene == "GRunner" && engine::Pointer::pressedThisFrame()))
      ready.emplace(scene, frame);
  };
  ASSERT_EQ(ollop::Play(*options), 0);

  for (const char* scene : {"Map", "OllopRoom", "GRunner"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(ready.count(scene));
    const std::vector<int> frames = CaptureFrames(options->captureDir, scene);
    ASSERT_FALSE(frames.empty());
    EXPECT_GT(ready[scene] - arrived[scene], 60) << "an intro comes first";
    EXPECT_GE(frames.front(), ready[scene] - 1) << "not before it stands ready";
  }
  // The map twice (the first visit and the one after level 1; the run ends
  // as it comes back after level 2), the room once.
  EXPECT_EQ(CaptureFrames(options->captureDir, "Map").size(), 2u);
  EXPECT_EQ(CaptureFrames(options->captureDir, "OllopRoom").size(), 1u);
  EXPECT_TRUE(log.Problems().empty());
}

// The quit question the child calls up with the back key on the main menu,
// captured once it stands open: the box in the middle of the dimmed screen
// carries its message in the built-in font (dark glyph pixels on the light
// box, in the message's band).
TEST(Capture, AWarningPanelIsCapturedOnceOpenWithItsTextInTheBuiltInFont) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  std::string error;
  auto options = ollop::ParseOptions({"--autoplay", "--autoplay-until", "Map", "--frames", "3000", "--log-level",
                                      "error", "--data-dir", (dir.path() / "data").string(), "--capture",
                                      (dir.path() / "shots").string()},
                                     error);
  ASSERT_TRUE(options) << error;
  ASSERT_EQ(ollop::Play(*options), 0);

  std::vector<std::filesystem::path> panels;
  for (const auto& entry : std::filesystem::directory_iterator(options->captureDir))
    if (entry.path().filename().string().find("-MainMenu-WarningPanel.png") != std::string::npos)
      panels.push_back(entry.path());
  ASSERT_EQ(panels.size(), 1u) << "one capture for the one panel";
  std::ifstream in(panels[0], std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto image = engine::image::Decode(bytes);
  ASSERT_TRUE(image);
  // The box spans the middle 60 % of the screen; the message its upper
  // middle. Rows run from the top.
  const auto at = [&](int x, int y) { return &image->rgba[(static_cast<size_t>(y) * image->width + x) * 4]; };
  int light = 0, dark = 0;
  const int w = image->width, h = image->height;
  for (int y = h * 38 / 100; y < h * 48 / 100; ++y) {
    for (int x = w * 25 / 100; x < w * 75 / 100; ++x) {
      const uint8_t* p = at(x, y);
      const int luminance = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
      if (luminance > 200) ++light;
      if (luminance < 60) ++dark;
    }
  }
  EXPECT_GT(light, dark) << "the light box";
  EXPECT_GT(dark, 500) << "glyphs of the message";
  const uint8_t* corner = at(w / 20, h / 20);
  EXPECT_LT((corner[0] * 3 + corner[1] * 6 + corner[2]) / 10, 120) << "the dimmed screen around it";
  EXPECT_TRUE(log.Problems().empty());
}

// The developer panel as a tester opens it in the booted game (six taps on
// the main menu's hidden spot, the PIN, Enter), captured once it stands open.
TEST(Capture, TheDeveloperPanelIsCapturedOnceOpen) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(apptest::BootThePlayer(dir.path() / "data"));
  ollop::SceneCapture capture;
  const std::filesystem::path shots = dir.path() / "shots";
  ASSERT_TRUE(capture.Start(shots.string()));
  const auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::World::Step(1.0f / 60);
      capture.AfterFrame();
    }
  };
  const auto tapOn = [&](const std::string& name, int frames) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    const engine::Rect r = object->rectTransform()->worldRect();
    engine::Pointer::Tap({r.x + r.width / 2, r.y + r.height / 2});
    step(frames);
  };
  step(240);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
  for (int i = 0; i < 6; ++i) tapOn("HiddenInfoSpot", 10);
  step(40);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "HiddenInfo");
  tapOn("InputField", 1);
  for (char digit : QEV::PanelSettings::Pin()) {
    const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + (digit - '0'));
    engine::Input::InjectKeyDown(key);
    engine::Input::InjectKeyUp(key);
    step(1);
  }
  tapOn("EnterButton", 60);

  std::vector<std::filesystem::path> panels;
  for (const auto& entry : std::filesystem::directory_iterator(shots))
    if (entry.path().filename().string().find("-HiddenInfo-DeveloperPanel.png") != std::string::npos)
      panels.push_back(entry.path());
  ASSERT_EQ(panels.size(), 1u);
  std::ifstream in(panels[0], std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto image = engine::image::Decode(bytes);
  ASSERT_TRUE(image);
  // The panel's dark teal over most of the screen, white text on it.
  int teal = 0, white = 0;
  for (size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
    const uint8_t r = image->rgba[i], g = image->rgba[i + 1], b = image->rgba[i + 2];
    teal += r < 80 && g > r + 25 && g - b < 6 && b - g < 6;
    white += r > 230 && g > 230 && b > 230;
  }
  EXPECT_GT(teal, image->width * image->height / 4);
  EXPECT_GT(white, 500);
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
