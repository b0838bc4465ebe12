// The automatic player in the painting, in process: the player boots, the
// painting is opened as the map's premium level opens it once its rewarded
// video has shown (no video can show in the player), and the automatic
// player rubs the picture free with drags alone, steadily and clumsily,
// until the picture is uncovered, then taps on from its next button to the
// map.
#include <gtest/gtest.h>

#include "BootedPlayer.h"

#include <functional>
#include <string>

#include "app/Player.h"
#include "autoplay/Autoplayer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/minigames/painting/PaintingAlpha.h"
#include "support/TempDataDir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

bool RunUntil(const std::function<bool()>& done, int frames = 1200) {
  for (int i = 0; i < frames && !done(); ++i) engine::World::Step(kFrame);
  return done();
}

QEV::PaintingAlpha* Painting() {
  engine::SceneObject* picture = engine::SceneObject::Find("Picture");
  return picture ? picture->GetComponent<QEV::PaintingAlpha>() : nullptr;
}

struct PaintingRun {
  autoplay::Style style;
  const char* name;
};

class PaintingAutoplayTest : public ::testing::TestWithParam<PaintingRun> {};

TEST_P(PaintingAutoplayTest, RubsThePictureFreeAndGoesOnToTheMap) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(apptest::BootThePlayer(dir.path() / "data"));
  ASSERT_TRUE(RunUntil(
      [] { return Active() == "MainMenu" && !QEV::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }));
  ASSERT_NE(QEV::SceneManagement::SceneLoaderBase::SwitchToScene("PremiumGame"), nullptr);
  ASSERT_TRUE(RunUntil([] { return Active() == "PremiumGame"; }));

  autoplay::AutoplayOptions options;
  options.enabled = true;
  options.style = GetParam().style;
  options.until = "Map";
  autoplay::Autoplayer player(options, 1);
  ASSERT_TRUE(player.Start());
  // Every press the hand makes, and whether the picture was uncovered when
  // the next button was tapped.
  int presses = 0;
  int pressesBeforeUncovered = 0;
  bool uncoveredBeforeLeaving = false;
  const int listener = engine::Pointer::AddFrameListener([&] {
    if (!engine::Pointer::pressedThisFrame() || Active() != "PremiumGame") return;
    // The child's one look at the pause dialogue is not a stroke.
    for (const char* button : {"PauseButton", "ResumeButton"}) {
      engine::SceneObject* object = engine::SceneObject::Find(button);
      if (object && object->activeInHierarchy() &&
          object->rectTransform()->worldRect().Contains(engine::Pointer::position()))
        return;
    }
    ++presses;
    if (QEV::PaintingAlpha* painting = Painting()) {
      if (!painting->finished()) ++pressesBeforeUncovered;
      uncoveredBeforeLeaving = painting->finished();
    }
  });
  const int start = engine::Time::frameCount();
  int frames = 0;
  for (; frames < 60 * 120; ++frames) {
    engine::World::Step(kFrame);
    if (player.AfterFrame()) break;
  }
  engine::Pointer::RemoveFrameListener(listener);
  RecordProperty("frames", engine::Time::frameCount() - start);

  EXPECT_EQ(player.Finish(), 0);
  EXPECT_EQ(player.outcome(), autoplay::Autoplayer::Outcome::Reached);
  EXPECT_EQ(Active(), "Map");
  EXPECT_TRUE(uncoveredBeforeLeaving);
  // A stroke of the painting's disc is wider than a fifth of its rows: two
  // rows rubbed uncover it. This clumsy child (its seed) misses once first,
  // beside the picture or on an empty spot, which uncovers nothing.
  EXPECT_EQ(pressesBeforeUncovered, GetParam().style == autoplay::Style::Steady ? 2 : 3);
  EXPECT_GT(presses, pressesBeforeUncovered);  // and the tap on the next button
  EXPECT_TRUE(log.Contains("autoplay: scene PremiumGame stars 0"));
  EXPECT_TRUE(log.Contains("autoplay: scene PremiumGame -> Map"));
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
}

INSTANTIATE_TEST_SUITE_P(Styles, PaintingAutoplayTest,
                         ::testing::Values(PaintingRun{autoplay::Style::Steady, "Steady"},
                                           PaintingRun{autoplay::Style::Clumsy, "Clumsy"}),
                         [](const ::testing::TestParamInfo<PaintingRun>& run) { return std::string(run.param.name); });

}  // namespace
