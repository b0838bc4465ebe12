// The developer panel as a tester reaches it in the game: six taps on the
// hidden spot of the main menu, the PIN, the panel; and its picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "devpanel/HiddenWindow.h"
#include "devpanel/PanelSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scenes/SceneManager.h"
#include "support/PlayerBoot.h"
#include "support/TempDataDir.h"
#include "support/TempDir.h"

namespace contenttest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Vector2 CentreOf(const std::string& name) {
  engine::SceneObject* object = engine::SceneObject::Find(name);
  EXPECT_NE(object, nullptr) << name;
  if (!object) return {-1, -1};
  const engine::Rect r = object->rectTransform()->worldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void Tap(engine::Vector2 at, int frames = 1) {
  engine::Pointer::Tap(at);
  engine::World::RunFrames(frames, kFrame);
}

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

TEST(HiddenPanel, SixTapsOnTheMainMenusSpotAndThePinOpenThePanelThatTheCaptureShows) {
  testsupport::TempDataDir data;
  testsupport::TempDir shots;
  engine::Screen::SetResolution(1280, 720);
  ASSERT_NO_FATAL_FAILURE(BootAsThePlayer());
  StepUntilSwitched(kFrame);
  engine::World::RunFrames(60, kFrame);
  ASSERT_EQ(ActiveScene(), "MainMenu");

  const engine::Vector2 spot = CentreOf("HiddenInfoSpot");
  EXPECT_LT(spot.x, 0.06f * 1280);
  EXPECT_GT(spot.y, 0.94f * 720);
  for (int i = 0; i < 5; ++i) Tap(spot, 10);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  Tap(spot, 40);
  ASSERT_EQ(ActiveScene(), "HiddenInfo");

  // The PIN: a tap on the field, its digits on the keyboard, a tap on Enter.
  Tap(CentreOf("InputField"));
  for (char digit : QEV::PanelSettings::Pin()) {
    const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + (digit - '0'));
    engine::Input::InjectKeyDown(key);
    engine::Input::InjectKeyUp(key);
    engine::World::RunFrames(1, kFrame);
  }
  Tap(CentreOf("EnterButton"), 40);
  EXPECT_EQ(engine::SceneObject::Find("AccessWindow"), nullptr);
  ASSERT_NE(engine::SceneObject::Find("CloseButton"), nullptr);

  // The picture: the panel's dark teal (pure, and under the scroll view's
  // light veil) over most of the screen, white text on it.
  const std::filesystem::path png = shots / "HiddenInfo.png";
  ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(png.string()));
  std::ifstream in(png, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  const auto image = engine::image::Decode(bytes);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);
  int teal = 0, white = 0;
  for (size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
    const uint8_t r = image->rgba[i], g = image->rgba[i + 1], b = image->rgba[i + 2];
    teal += r < 80 && g > r + 25 && g - b < 6 && b - g < 6;
    white += r > 230 && g > 230 && b > 230;
  }
  const int pixels = 1280 * 720;
  EXPECT_GT(teal, pixels / 4);
  EXPECT_GT(white, 500);

  // Close goes back to the main menu.
  Tap(CentreOf("CloseButton"), 40);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(engine::SceneObject::Find("HiddenInfo"), nullptr);
}

}  // namespace
}  // namespace contenttest
