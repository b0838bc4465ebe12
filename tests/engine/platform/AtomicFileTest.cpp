#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlatformTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::TempDir;
using platform_test::WriteText;

TEST(AtomicFile, WritesExactBytesAndLeavesNothingElse) {
  struct Case {
    const char* name;
    std::optional<std::string> previous;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"new file", std::nullopt, "hello"},
      {"replaces a longer file", std::string(10000, 'x'), "short"},
      {"empty content", "old", ""},
      {"bytes with NUL and newlines", "old", std::string("a\0b\r\n\xff", 6)},
      {"large content", "old", std::string(1 << 20, 'z')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path target = dir / "data.bin";
    if (c.previous) WriteText(target, *c.previous);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target, c.content, &error)) << error;
    EXPECT_EQ(ReadFile(target), c.content);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"data.bin"});
  }
}

TEST(AtomicFile, ReplacingKeepsPermissionBits) {
  TempDir dir;
  const fs::path target = dir / "private.json";
  WriteText(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(target, "new"));
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFile, FailureLeavesTargetAloneAndSaysWhy) {
  TempDir dir;

  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "file", "x", &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_TRUE(dir.Entries().empty());

  // A directory in the target's place: the rename is refused.
  fs::create_directory(dir / "taken");
  WriteText(dir / "taken" / "inside", "kept");
  error.clear();
  EXPECT_FALSE(WriteFileAtomically(dir / "taken", "x", &error));
  EXPECT_NE(error.find((dir / "taken").string()), std::string::npos) << error;
  EXPECT_EQ(ReadFile(dir / "taken" / "inside"), "kept");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"taken"});

  error.clear();
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "", "x", &error));
  EXPECT_FALSE(error.empty());
  // Without an error out-parameter it still just reports false.
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "file", "x"));
}

TEST(AtomicFile, ReadFileGivesNothingForMissingOrNonRegularFiles) {
  TempDir dir;
  EXPECT_EQ(ReadFile(dir / "absent"), std::nullopt);
  EXPECT_EQ(ReadFile(dir.path()), std::nullopt);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(dir / "pipe"), std::nullopt);  // and does not block
}

// The child process dies at a stage of the write; the parent then finds the
// whole old file (before the rename) or the whole new one (after it), and the
// next write is not disturbed by the dead writer's temporary file.
TEST(AtomicFileDeathTest, CrashAtAnyStageLeavesOldOrNewFile) {
  // Forked, not re-executed, so that the child writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string oldContent = "old:" + std::string(50000, 'o');
  const std::string newContent = "new:" + std::string(80000, 'n');
  for (int stage = 0; stage <= 3; ++stage) {
    SCOPED_TRACE("crash at stage " + std::to_string(stage));
    TempDir dir;
    const fs::path target = dir / "save.json";
    ASSERT_TRUE(WriteFileAtomically(target, oldContent));

    EXPECT_EXIT(
        {
          testing_hooks::atomicWriteStage = [stage](int reached) {
            if (reached == stage) ::_exit(0);
          };
          WriteFileAtomically(target, newContent);
        },
        ::testing::ExitedWithCode(0), "");

    const bool renamed = stage == 3;
    EXPECT_EQ(ReadFile(target), renamed ? newContent : oldContent);
    EXPECT_EQ(dir.Entries().size(), renamed ? 1u : 2u) << "a dead writer's temporary file is expected";

    ASSERT_TRUE(WriteFileAtomically(target, "after"));
    EXPECT_EQ(ReadFile(target), "after");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"save.json"});
  }
}

}  // namespace
}  // namespace engine
