// The painting scene as a child plays it: rubbing the picture row by row
// until it is uncovered, then the button that leads back to the map.
#include <gtest/gtest.h>

#include "support/PlayerBoot.h"

#include <string>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Startup.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/QEVSettings.h"
#include "game/minigames/painting/PaintingAlpha.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Vector2 ToScreen(float x, float y) {
  const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
  return {s.x, s.y};
}

class PremiumGameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1280, 720);
    // Booted as the player boots, then switched to the painting as the
    // map's premium level does.
    ASSERT_NO_FATAL_FAILURE(BootAsThePlayer());
    RunSwitch();
    ASSERT_TRUE(QEV::SceneManagement::SceneLoaderBase::SwitchToScene("PremiumGame"));
    RunSwitch();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "PremiumGame");
  }

  // Steps frames until no switch runs, then a second for the fade back.
  static void RunSwitch() {
    StepUntilSwitched(kFrame);
    engine::World::RunFrames(60, kFrame);
  }

  testsupport::TempDataDir dir_;
  engine::LogCapture log_;
};

TEST_F(PremiumGameSceneTest, RubbingThePictureUncoversItAndTheNextButtonLeadsToTheMap) {
  ASSERT_NE(engine::Camera::main(), nullptr);
  engine::SceneObject* picture = engine::SceneObject::Find("Picture");
  ASSERT_NE(picture, nullptr);
  auto* painting = picture->GetComponent<QEV::PaintingAlpha>();
  ASSERT_NE(painting, nullptr);
  ASSERT_TRUE(painting->texture());
  EXPECT_EQ(painting->countPixels(), 128 * 96);
  engine::SceneObject* next = engine::SceneObject::Find("NextButton");
  EXPECT_EQ(next, nullptr);  // hidden until the picture is uncovered

  // The picture is the collider's rectangle; it is wholly on screen.
  const engine::Rect box = picture->GetComponent<engine::BoxCollider2D>()->bounds();
  const engine::Vector2 low = ToScreen(box.xMin(), box.yMin());
  const engine::Vector2 high = ToScreen(box.xMax(), box.yMax());
  EXPECT_GE(low.x, 0);
  EXPECT_GE(low.y, 0);
  EXPECT_LE(high.x, engine::Screen::width());
  EXPECT_LE(high.y, engine::Screen::height());

  // Transparent at first: the white card under it shows.
  const engine::Vector2 centre = ToScreen(0, 0);
  EXPECT_EQ(engine::FrameRenderer::PixelAt(engine::FrameRenderer::Draw(), static_cast<int>(centre.x),
                                           static_cast<int>(centre.y)),
            (engine::Color32{255, 255, 255, 255}));

  // Rows a stroke apart (a radius of 8 texels is 48 screen pixels here),
  // each a drag of 20 frames from the left edge to the right.
  int rows = 0;
  for (float y = low.y + 30; y < high.y && !painting->finished(); y += 80, ++rows) {
    engine::Pointer::Drag({low.x + 10, y}, {high.x - 10, y}, 20);
    engine::World::RunFrames(22, kFrame);
  }
  EXPECT_TRUE(painting->finished());
  EXPECT_GE(rows, 2);
  EXPECT_GT(painting->currentCountPixels(), 0.2f * painting->countPixels());
  EXPECT_FALSE(picture->GetComponent<engine::BoxCollider2D>()->enabled());
  // The whole picture shows now, in its own colours.
  const engine::Texture2D& shown = *picture->GetComponent<engine::SpriteRenderer>()->sprite()->texture();
  for (int x = 0; x < shown.width(); x += 9)
    for (int y = 0; y < shown.height(); y += 7) ASSERT_EQ(shown.GetPixel32(x, y).a, 255) << x << "," << y;

  const engine::Color32 shownCentre = engine::FrameRenderer::PixelAt(
      engine::FrameRenderer::Draw(), static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_EQ(shownCentre, shown.GetPixel32(64, 48));

  next = engine::SceneObject::Find("NextButton");
  ASSERT_NE(next, nullptr);
  const engine::Rect button = next->rectTransform()->worldRect();
  engine::Pointer::Tap({button.x + button.width / 2, button.y + button.height / 2});
  RunSwitch();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Map");
  EXPECT_TRUE(log_.Problems().empty()) << log_.Problems().front().message;
}

}  // namespace
}  // namespace contenttest
