// The player boots in the start scene and its first switch fades into the
// first scene of the settings.
#include <gtest/gtest.h>

#include "BootedPlayer.h"

#include <string>
#include <vector>

#include "app/Player.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/fade/ServiceFade.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "support/TempDataDir.h"

namespace {

using QEV::SceneManagement::SceneLoaderBase;

// Boots the player, runs 240 frames of 1/60 s (4 s) and judges the first scene switch from a
// recording made after each step. Two listeners count the obscured events and collect the load
// progress while the frames run, and the count so far is copied into each record. The checks then
// walk forward through the records, from the first dark frame to the obscured event, the end of
// loading and the clear screen.
constexpr float kFrame = 1.0f / 60.0f;

struct FrameRecord {
  std::string scene;
  float alpha = -1;
  bool loading = false;
  int obscured = 0;
  float realTime = 0;
};

// Gives -1 while there is no fade agent or group, which the searches for alpha above 0 treat like
// a clear screen.
float Alpha() {
  auto& agent = QEV::ServiceFade::agent;
  return agent && agent->fade_group ? agent->fade_group->alpha() : -1;
}

TEST(FirstSwitch, TheStartSceneFadesIntoTheFirstSceneWithRisingProgress) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(apptest::BootThePlayer(dir.path() / "data"));
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "InitScene");

  int obscured = 0;
  std::vector<float> progress;
  const engine::Action onObscured([&] { ++obscured; });
  const engine::Delegate<void(float)> onProgress([&](float p) { progress.push_back(p); });
  SceneLoaderBase::OnScreenObscured().Add(onObscured);
  SceneLoaderBase::OnLoadProgressChange().Add(onProgress);

  std::vector<FrameRecord> frames;
  for (int i = 0; i < 240; ++i) {
    engine::World::Step(kFrame);
    frames.push_back({engine::SceneManager::GetActiveScene().name(), Alpha(), SceneLoaderBase::IsLoadingLevel(),
                      obscured, engine::Time::unscaledTime()});
  }
  // The delegates capture locals by reference, so they come off the static events before the first
  // ASSERT below that could leave the test.
  SceneLoaderBase::OnScreenObscured().Remove(onObscured);
  SceneLoaderBase::OnLoadProgressChange().Remove(onProgress);

  // The first frame ends with the switch under way.
  ASSERT_TRUE(frames.front().loading);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "MainMenu");

  // Darkening: from the first dark frame to the obscured event, 0.5 s.
  size_t fadeStart = 0, dark = 0;
  while (fadeStart < frames.size() && frames[fadeStart].alpha <= 0) ++fadeStart;
  while (dark < frames.size() && frames[dark].obscured == 0) ++dark;
  ASSERT_LT(dark, frames.size());
  EXPECT_NEAR(frames[dark].realTime - frames[fadeStart].realTime, 0.5f, 3 * kFrame);
  EXPECT_FLOAT_EQ(frames[dark].alpha, 1);
  EXPECT_EQ(frames[dark].scene, "InitScene");

  // The switch ends as the fade back starts, in the new scene.
  size_t idle = dark;
  while (idle < frames.size() && frames[idle].loading) ++idle;
  ASSERT_LT(idle, frames.size());
  EXPECT_EQ(frames[idle].scene, "MainMenu");
  EXPECT_LT(frames[idle].alpha, 1);
  EXPECT_GT(frames[idle].alpha, 0.9f);

  size_t clear = idle;
  while (clear < frames.size() && frames[clear].alpha > 0) ++clear;
  ASSERT_LT(clear, frames.size());
  // Timed from the last loading frame, since the fade has already begun in frame idle. That index
  // is at least 0 because the first record was asserted to be loading.
  EXPECT_NEAR(frames[clear].realTime - frames[idle - 1].realTime, 0.5f, 3 * kFrame);
  EXPECT_EQ(frames.back().obscured, 1);

  // Loaded asynchronously: 0.01, rising values, then 1.
  ASSERT_GE(progress.size(), 4u);
  EXPECT_FLOAT_EQ(progress.front(), 0.01f);
  EXPECT_FLOAT_EQ(progress.back(), 1);
  int between = 0;
  for (size_t i = 1; i < progress.size(); ++i) {
    EXPECT_GE(progress[i], progress[i - 1]);
    // The opening 0.01 and the closing 1 do not count: 0.01, 0.4, 0.9, 1 gives two.
    if (progress[i] >= 0.1f && progress[i] < 1) ++between;
  }
  EXPECT_GE(between, 2);

  EXPECT_TRUE(log.Contains("ollop: scene InitScene -> MainMenu"));
  EXPECT_EQ(log.Count("ollop: scene "), 1);
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
}

}  // namespace
