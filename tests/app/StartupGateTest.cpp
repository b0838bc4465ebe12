/*
 * Boots the whole player for one frame with a settings record written to a temporary folder, and
 * sees whether a registered start-up entry got past the gate in AwakeStatic. The entry reports
 * through probeRan, which nothing resets, so the test that expects false has to run before the one
 * that expects true when they share a process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Player.h"
#include "engine/core/Log.h"
#include "engine/platform/Startup.h"
#include "engine/resources/Resources.h"
#include "foundation/core/AwakeStatic.h"
#include "support/TempDataDir.h"

namespace {

bool probeRan = false;

struct GateProbe {};

// Stands for the libraries' static start-up entries: the gate comes first.
OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "GateProbe", [] {
  // The flag is set after the gate call, so it stays false when that call does not return
  // normally.
  QEV::AwakeStatic::Done<GateProbe>();
  probeRan = true;
});

// Boots the player for one frame on a "ProjectSettings" record of the test's own.
void BootWith(const testsupport::TempDataDir& dir, const char* settings) {
  const auto resources = dir.path() / "resources";
  std::filesystem::create_directories(resources);
  std::ofstream(resources / "ProjectSettings.json") << settings;
  // The data root has to point at the new record before Play reads the settings.
  engine::Resources::SetDataRoot(resources.string());
  ollop::PlayerOptions options;
  options.frames = 1;
  options.dataDir = (dir.path() / "data").string();
  options.logLevel = engine::LogType::Error;
  ASSERT_EQ(ollop::Play(options), 0);
}

TEST(StartupGate, ProjectSettingsWithStartUpEntriesOffStopThem) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  BootWith(dir, R"({"static_awake_initialization": false})");
  EXPECT_FALSE(probeRan);
  EXPECT_FALSE(QEV::AwakeStatic::enabled);
  bool stopped = false;
  for (const auto& entry : log.OfType(engine::LogType::Exception)) stopped |= entry.message == "by QEV Settings.";
  EXPECT_TRUE(stopped);
}

TEST(StartupGate, ProjectSettingsWithStartUpEntriesOnLetThemRun) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  BootWith(dir, R"({"static_awake_initialization": true})");
  EXPECT_TRUE(probeRan);
  EXPECT_FALSE(log.Contains("by QEV Settings."));
}

}  // namespace
