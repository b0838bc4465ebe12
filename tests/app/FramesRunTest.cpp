// A run that ends before its frames are used up, as a closed window does,
// says how many frames it ran, not how many it was allowed.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "app/Player.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/TempDataDir.h"

TEST(FramesRun, AQuitBeforeTheLastFrameSaysTheFramesThatRan) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  ollop::PlayerOptions options;
  options.frames = std::numeric_limits<int>::max();  // as --window runs: until it is closed
  options.dataDir = (dir.path() / "data").string();
  options.logLevel = engine::LogType::Error;
  int steps = 0;
  options.afterStep = [&](std::chrono::nanoseconds) {
    if (++steps == 45) engine::Application::Quit();
  };
  ASSERT_EQ(ollop::Play(options), 0);
  EXPECT_EQ(steps, 45);
  EXPECT_TRUE(log.Contains("ollop: ran 45 frames; active scene \"MainMenu\"")) << "the frames that ran";
  EXPECT_TRUE(log.Problems().empty());
}
