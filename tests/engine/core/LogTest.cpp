// The console of the engine log: what a library or level writes for its own
// developer (debug) stays off the console unless asked for, and is no
// problem of the run; the levels above print as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"

namespace {

std::string Printed(const std::function<void()>& write) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  write();
  const std::string err = testing::internal::GetCapturedStderr();
  return testing::internal::GetCapturedStdout() + err;
}

TEST(Log, DebugLinesShowOnlyWhenTheConsoleIsAskedForThem) {
  engine::LogCapture log;
  const auto lines = [] {
    engine::Log::Debug("for the developer");
    engine::Log::Info("for the person");
    engine::Log::Warning("a warning");
  };
  EXPECT_EQ(Printed(lines), "for the person\n[warning] a warning\n") << "the default level is info";

  engine::Log::SetConsoleLevel(engine::LogType::Debug);
  EXPECT_EQ(Printed(lines), "for the developer\nfor the person\n[warning] a warning\n");
  engine::Log::SetConsoleLevel(engine::LogType::Warning);
  EXPECT_EQ(Printed(lines), "[warning] a warning\n");
  engine::Log::SetConsoleLevel(engine::LogType::Info);

  // Captured and raised like any entry, and no problem of the run.
  EXPECT_EQ(log.OfType(engine::LogType::Debug).size(), 3u);
  EXPECT_EQ(log.Problems().size(), 3u);
  for (const engine::LogEntry& entry : log.Problems()) EXPECT_EQ(entry.type, engine::LogType::Warning);
  EXPECT_STREQ(engine::ToString(engine::LogType::Debug), "debug");
}

}  // namespace
