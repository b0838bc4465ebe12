#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "framework/ui/WarningPanel.h"
#include "support/TempDataDir.h"

using engine::World;
using QEV::WarningPanel;

namespace {

constexpr float kFrame = 1.0f / 60;
float Scale(const WarningPanel& panel) { return panel.panel->localScale().x; }

}  // namespace

// The box pops up in 0.25 s and, closed, shrinks away in the 0.5 s before the
// panel goes, both in real time: also while the game is paused.
TEST(WarningPanelAnimation, TheBoxPopsUpAndShrinksAwayInRealTime) {
  testsupport::TempDataDir data;
  content::RegisterAll();
  engine::Time::SetTimeScale(0);
  WarningPanel& panel = WarningPanel::Show("Paused", false);
  const engine::Ref<WarningPanel> ref(&panel);
  ASSERT_TRUE(panel.animator);
  // The animator counts from the frame after the trigger.
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(Scale(panel), 0.8f + 0.2f / 15);
  World::RunFrames(13, kFrame);
  EXPECT_LT(Scale(panel), 1);
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(Scale(panel), 1) << "fifteen frames: 0.25 s";
  World::RunFrames(5, kFrame);
  EXPECT_FLOAT_EQ(Scale(panel), 1) << "and stays";

  panel.HideMessage();
  World::RunFrames(29, kFrame);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(Scale(panel), 1.0f / 30, 1e-5f);
  World::Step(kFrame);
  EXPECT_FALSE(ref) << "gone as the box has shrunk away";
}
