// The player refuses to start, with one error line and a non-zero exit, when
// its data folder cannot hold its files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Player.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

int RunPlayerWith(std::vector<std::string> args) {
  args.insert(args.begin(), "ollop");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  return ollop::RunPlayer(static_cast<int>(argv.size()), argv.data());
}

TEST(DataFolder, AFolderThatCannotBeMadeOrWrittenStopsThePlayer) {
  testsupport::TempDir dir;
  std::ofstream(dir / "file") << "x";
  struct Case {
    std::string folder;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {(dir / "file").string(), "could not create " + (dir / "file").string() + ": Not a directory"},
      {(dir / "file" / "data").string(), "could not create " + (dir / "file").string() + ": Not a directory"},
      // Folders that even root cannot make or write into.
      {"/proc/ollop-data", "could not create /proc/ollop-data: "},
      {"/proc", "could not create temporary file /proc/.ollop-write-check"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    engine::LogCapture log;
    EXPECT_EQ(RunPlayerWith({"--frames", "1", "--data-dir", c.folder}), 1);
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Error);
    const std::string prefix = "ollop: the data folder " + c.folder + " cannot be used: " + c.reason;
    EXPECT_EQ(entries[0].message.rfind(prefix, 0), 0u) << entries[0].message;
  }
}

TEST(DataFolder, WithoutHomeOrDataHomeThePlayerAsksForAFolder) {
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  engine::LogCapture log;
  EXPECT_EQ(RunPlayerWith({"--frames", "1"}), 1);
  const auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].message, "ollop: no data folder: XDG_DATA_HOME and HOME are unset; pass --data-dir DIR");

  // A folder it can write is made and left with nothing but what the game keeps.
  testsupport::TempDir dir;
  const fs::path data = dir / "new" / "data";
  engine::LogCapture quiet;
  EXPECT_EQ(RunPlayerWith({"--frames", "1", "--data-dir", data.string(), "--log-level", "error"}), 0);
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_FALSE(fs::exists(data / ".ollop-write-check"));
  EXPECT_TRUE(quiet.Problems().empty());
}

}  // namespace
