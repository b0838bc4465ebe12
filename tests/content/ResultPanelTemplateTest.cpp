// The "ResultPanel" template as a level uses it: its names, where it waits
// and where it shows on screen, and the next button's scene.
#include "content/templates/ResultPanel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Screen.h"
#include "engine/objects/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

using content::templates::ResultPanelSetup;

// Each test has LoadLevel register two scenes and load the first, whose builder makes the panel
// and stores it in the fixture. The tests then look up parts by path, call ShowPanel and step a
// fixed number of frames before comparing rectangles with the screen. ShowPanel has to come after
// LoadLevel, since the panel pointer is null until the builder has run. A separate test reads clip
// lengths and needs no scene.
constexpr float kFrame = 1.0f / 60.0f;
// The slide, three stars and a few frames more.
constexpr int kShown = 48 + 3 * 19 + 5;

// The path starts below the root, as in "Panel/Stars/Star1". Both the panel and the path must
// exist, because neither lookup is checked. Walking down from the root also reaches inactive parts
// such as the waiting backdrop.
engine::RectTransform& RectOf(const std::string& path) {
  return static_cast<engine::RectTransform&>(*engine::SceneObject::Find("ResultPanel")->transform().Find(path));
}

bool OnScreen(const engine::Rect& r) {
  return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= engine::Screen::width() &&
         r.yMax() <= engine::Screen::height();
}
// Not the opposite of OnScreen: a rectangle from x = -10 to 10 is neither. Touching an edge from
// outside counts as off, touching it from inside as on.
bool OffScreen(const engine::Rect& r) {
  return r.xMax() <= 0 || r.yMax() <= 0 || r.xMin() >= engine::Screen::width() ||
         r.yMin() >= engine::Screen::height();
}

class ResultPanelTemplateTest : public ::testing::Test {
 protected:
  // A level scene with a timer to hide and the panel set up for it.
  QEV::ResultPanelUI* LoadLevel(bool horizontal) {
    // The builder captures the fixture and fills in panel when the scene is built, so the pointer
    // is returned only after the load and one step.
    engine::SceneManager::Register("Level", [this, horizontal] {
      engine::SceneObject* timer = engine::SceneObject::CreateUI("Timer");
      panel = content::templates::InstantiateResultPanel(ResultPanelSetup{2, "NextLevel", {timer}, horizontal});
    });
    engine::SceneManager::Register("NextLevel", [] { engine::SceneObject::Create("NextLevelRoot"); });
    engine::SceneManager::LoadScene("Level");
    engine::World::Step(kFrame);
    return panel;
  }

  testsupport::TempDataDir dir_;
  QEV::ResultPanelUI* panel = nullptr;
};

TEST_F(ResultPanelTemplateTest, TheLevelsPanelWaitsBelowTheScreenAndRisesWithItsNextButton) {
  ASSERT_NE(LoadLevel(false), nullptr);
  engine::SceneObject* root = engine::SceneObject::Find("ResultPanel");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<engine::Canvas>()->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(panel->levelNumber(), 2);
  EXPECT_FALSE(panel->moveHorizontal);
  ASSERT_EQ(panel->uiToHide.size(), 1u);
  EXPECT_FALSE(RectOf("Backdrop").gameObject().activeSelf());
  EXPECT_FALSE(RectOf("Particles").gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_EQ(RectOf("Panel/Stars").childCount(), content::templates::kResultPanelStars);
  EXPECT_NE(RectOf("Panel/Stars").Find("Star5"), nullptr);

  engine::RectTransform& next = RectOf("Panel/NextButton");
  // Checked before ShowPanel, so that the later OnScreen check on the same reference proves a
  // move.
  EXPECT_TRUE(OffScreen(next.worldRect()));
  panel->ShowPanel(3);
  // 48 + 3 * 19 + 5 is 110 frames, about 1.8 seconds.
  engine::World::RunFrames(kShown, kFrame);
  EXPECT_TRUE(RectOf("Backdrop").gameObject().activeSelf());
  EXPECT_TRUE(OnScreen(RectOf("Panel").worldRect()));
  EXPECT_TRUE(OnScreen(next.worldRect()));
  EXPECT_FALSE(engine::SceneObject::Find("Timer"));

  // Press skips the pointer and tests the button's action alone; the step after it lets the scene
  // change take place.
  next.gameObject().GetComponent<engine::Button>()->Press();
  engine::World::Step(kFrame);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "NextLevel");
}

TEST_F(ResultPanelTemplateTest, TheHorizontalStripWaitsLeftOfTheScreenAndSlidesFullyIn) {
  ASSERT_NE(LoadLevel(true), nullptr);
  EXPECT_TRUE(OffScreen(RectOf("Panel").worldRect()));
  panel->ShowPanel(5);
  // Only the 48 frames of the slide, 0.8 seconds: the stars are checked for their place on the
  // strip, not for having been awarded.
  engine::World::RunFrames(48, kFrame);
  const engine::Rect shown = RectOf("Panel").worldRect();
  EXPECT_TRUE(OnScreen(shown));
  EXPECT_EQ(shown.xMin(), 0);
  for (int i = 1; i <= content::templates::kResultPanelStars; ++i)
    EXPECT_TRUE(OnScreen(RectOf("Panel/Stars/Star" + std::to_string(i)).worldRect())) << i;
  EXPECT_TRUE(OnScreen(RectOf("Panel/NextButton").worldRect()));
}

TEST(ResultPanelClips, TheFanfareAndTheCoinAreCataloguedWithTheirLengths) {
  std::map<std::string, float> lengths;
  // A clip missing from the catalogue reads as length 0 below and fails its expectation.
  for (const auto& clip : engine::AudioClip::LoadAll("Sounds/NonLanguage")) lengths[clip->name()] = clip->length();
  EXPECT_FLOAT_EQ(lengths["fanfar"], 3.2f);
  EXPECT_FLOAT_EQ(lengths["moneta"], 0.6f);
}

}  // namespace
}  // namespace contenttest
