/*
 * Drives the screenshot taker through injected key presses and checks the files it leaves in a
 * temporary working directory. Each press runs one frame, and further steps are counted by hand,
 * because a series of sizes spreads over several frames. The fixture fixes the clock, the screen
 * size and the folder, so that file names and image sizes can be compared exactly.
 */
#include "framework/utils/ScreenShootTaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "support/TempDataDir.h"
#include "support/TempDir.h"

using engine::Input;
using engine::KeyCode;
using engine::Screen;
using engine::World;
using QEV::ScreenResolution;
using QEV::ScreenShootTaker;

namespace {

constexpr float kFrame = 1.0f / 60;

// A fixed clock at 13:05:09 local time, a small screen with a camera, and
// the working directory in a folder of the test's own.
class ScreenShootTakerTest : public testing::Test {
 protected:
  void SetUp() override {
    using namespace std::chrono;
    engine::Clock::SetLocalOffsetForTests(hours(2));
    // 11:05:09 in UTC plus the offset of two hours gives the 13-05-09 in the file names.
    engine::Clock::SetNowForTests(sys_days{2026y / 12 / 27} + hours(11) + minutes(5) + seconds(9));
    Screen::SetResolution(160, 90, true);
    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    // The taker is given no folder, so its files land in the working directory, where dir_ can
    // list them.
    std::filesystem::current_path(dir_.path());
  }
  // The clock is shared by the whole process; a fixed time left behind would reach later tests.
  void TearDown() override { engine::Clock::UseSystemClock(); }

  // Runs exactly one frame with the key down. The release is injected after that frame, so callers
  // count their own steps from there.
  static void PressKey(KeyCode key) {
    Input::InjectKeyDown(key);
    World::Step(kFrame);
    Input::InjectKeyUp(key);
  }
  // The decoded size of a written PNG, or (0, 0).
  std::pair<int, int> PngSize(const std::string& name) const {
    // The size in the file name is only text; decoding shows how many pixels were really written.
    const std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(dir_ / name);
    const auto pixels = engine::image::Decode(bytes);
    return pixels ? std::pair{pixels->width, pixels->height} : std::pair{0, 0};
  }

  testsupport::TempDataDir data_;
  testsupport::TempDir dir_;
};

}  // namespace

TEST_F(ScreenShootTakerTest, TheDefaultHotkeyWritesTheScreenAsItIs) {
  auto taker = ScreenShootTaker::Create(KeyCode::F12, KeyCode::F11, false);
  engine::LogCapture log;
  PressKey(KeyCode::F11);
  EXPECT_TRUE(log.Contains("Screen shot taken: Sccreenshot_13-05-09"));
  EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"Sccreenshot_13-05-09(160x90).png"});
  EXPECT_EQ(PngSize("Sccreenshot_13-05-09(160x90).png"), (std::pair{160, 90}));
}

TEST_F(ScreenShootTakerTest, TheResizedHotkeyTakesTheSeriesAndRestoresTheScreen) {
  auto taker = ScreenShootTaker::Create(KeyCode::F12, KeyCode::F11, true);
  EXPECT_EQ(taker->resolutions.size(), 4u);
  EXPECT_EQ(taker->resolutions[1].ToString(true), "(2208x1242)");
  // Small sizes keep the test quick; the square one breaks the aspect lock.
  taker->resolutions = {{64, 36, 1}, {50, 50, 1}, {32, 18, 3}};
  std::vector<bool> shutter;
  taker->OnScreenShutter.Add([&](bool on) { shutter.push_back(on); });

  PressKey(KeyCode::F12);
  EXPECT_FALSE(taker->canGetShot);
  EXPECT_EQ(shutter, std::vector<bool>{true});
  // One frame waits, then each kept size takes one frame to show and one to
  // be captured in.
  EXPECT_TRUE(dir_.Entries().empty());
  World::Step(kFrame);
  EXPECT_EQ(dir_.Entries().size(), 1u);
  // A press that started a second series here would upset the file counts and the shutter events
  // below.
  Input::InjectKeyDown(KeyCode::F12);  // a series is running: ignored
  World::Step(kFrame);
  Input::InjectKeyUp(KeyCode::F12);
  EXPECT_EQ(dir_.Entries().size(), 1u);
  World::Step(kFrame);
  EXPECT_EQ(dir_.Entries().size(), 2u);
  EXPECT_FALSE(taker->canGetShot);
  // The entry {32, 18, 3} is shown at 32 by 18 and written three times as large, 96 by 54.
  EXPECT_EQ(Screen::width(), 32) << "the screen still has the last size";
  World::Step(kFrame);
  // The last file is there a frame before the series ends; only now are the screen size and
  // canGetShot restored.
  EXPECT_TRUE(taker->canGetShot);
  EXPECT_EQ(shutter, (std::vector<bool>{true, false}));
  // Three sizes were asked for but two files are written: 50 by 50 does not have the shape of the
  // 160 by 90 screen and is left out.
  EXPECT_EQ(dir_.Entries(),
            (std::vector<std::string>{"Sccreenshot_13-05-09(64x36).png", "Sccreenshot_13-05-09(96x54).png"}));
  EXPECT_EQ(PngSize("Sccreenshot_13-05-09(64x36).png"), (std::pair{64, 36}));
  EXPECT_EQ(PngSize("Sccreenshot_13-05-09(96x54).png"), (std::pair{96, 54}));
  EXPECT_EQ(Screen::width(), 160);
  EXPECT_EQ(Screen::height(), 90);
}

TEST_F(ScreenShootTakerTest, WithoutTheDefaultKeyNoHotkeyIsRegistered) {
  auto taker = ScreenShootTaker::Create(KeyCode::F12, KeyCode::None, false);
  PressKey(KeyCode::F12);
  // Six frames are ample: in the series test the first file is there one step after the key press.
  World::RunFrames(6, kFrame);
  EXPECT_TRUE(dir_.Entries().empty());
}
