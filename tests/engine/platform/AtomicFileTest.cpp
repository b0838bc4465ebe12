#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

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

TEST(AtomicFile, ReadFileCapsWhatItReadsNotWhatTheNameSays) {
  TempDir dir;
  WriteText(dir / "four", "abcd");
  fs::create_symlink(dir / "four", dir / "link");
  bool tooLarge = false;
  EXPECT_EQ(ReadFile(dir / "four", 4, &tooLarge), "abcd");
  EXPECT_FALSE(tooLarge);
  for (const char* name : {"four", "link"}) {
    EXPECT_EQ(ReadFile(dir / name, 3, &tooLarge), std::nullopt) << name;
    EXPECT_TRUE(tooLarge) << name;
  }
  EXPECT_EQ(ReadFile(dir / "absent", 3, &tooLarge), std::nullopt);
  EXPECT_FALSE(tooLarge) << "missing is not too large";
  // A file whose stated size is 0 but which holds more: the read itself stops.
  ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
  EXPECT_EQ(ReadFile("/proc/self/status", 16, &tooLarge), std::nullopt);
  EXPECT_TRUE(tooLarge);
  EXPECT_NE(ReadFile("/proc/self/status").value_or("").find("Name:"), std::string::npos);
}

// Failing calls injected into the temporary file's write, sync and close:
// the write reports the call and its reason, removes its temporary file and
// leaves the old file as it was.
TEST(AtomicFile, FailedWriteSyncOrCloseRemovesTheTemporaryAndKeepsTheOldFile) {
  struct Case {
    const char* call;
    int err;
    const char* words;
  };
  const std::vector<Case> cases = {
      {"write", ENOSPC, "could not write"},
      {"sync", EIO, "could not sync"},
      {"close", EDQUOT, "could not close"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    TempDir dir;
    const fs::path target = dir / "save.json";
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    std::vector<std::string> calls;
    fs::path temporary;
    testing_hooks::fileFault = [&](std::string_view call, const fs::path& path) {
      calls.emplace_back(call);
      if (call != c.call) return 0;
      temporary = path;
      return c.err;
    };
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(target, "new content", &error));
    testing_hooks::fileFault = nullptr;

    EXPECT_EQ(calls.back(), c.call) << "nothing runs after the failing call";
    EXPECT_EQ(temporary.parent_path(), dir.path());
    EXPECT_EQ(error, std::string(c.words) + " " + temporary.string() + ": " +
                         std::error_code(c.err, std::generic_category()).message());
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"save.json"});
  }
}

TEST(AtomicFile, AFailedFolderSyncIsLoggedAndTheWriteStands) {
  TempDir dir;
  testing_hooks::fileFault = [](std::string_view call, const fs::path&) { return call == "sync folder" ? EIO : 0; };
  LogCapture log;
  EXPECT_TRUE(WriteFileAtomically(dir / "save.json", "new"));
  testing_hooks::fileFault = nullptr;
  EXPECT_EQ(ReadFile(dir / "save.json"), "new");
  const auto warnings = log.OfType(LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message, "Files: could not sync folder " + dir.path().string() + ": Input/output error");
}

TEST(AtomicFile, CreateFoldersSyncsEachNewFolderIntoItsParent) {
  TempDir dir;
  fs::create_directory(dir / "a");
  std::vector<fs::path> synced;
  testing_hooks::fileFault = [&](std::string_view call, const fs::path& path) {
    if (call == "sync folder") synced.push_back(path);
    return path == dir / "a" / "b" ? ENOSPC : 0;
  };
  LogCapture log;
  std::string error;
  EXPECT_TRUE(CreateFolders(dir / "a" / "b" / "c" / "", &error)) << error;
  testing_hooks::fileFault = nullptr;
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
  // The folder that existed is left alone; each one made is synced into its parent.
  EXPECT_EQ(synced, (std::vector<fs::path>{dir / "a", dir / "a" / "b"}));
  EXPECT_TRUE(log.Contains("Files: could not sync folder " + (dir / "a" / "b").string() + ": No space left on device"));

  // Again: nothing to make, nothing synced.
  synced.clear();
  EXPECT_TRUE(CreateFolders(dir / "a" / "b" / "c"));
  EXPECT_TRUE(synced.empty());

  // A file in the way, and a folder under it.
  WriteText(dir / "file", "x");
  for (const fs::path& blocked : {dir / "file", dir / "file" / "below"}) {
    error.clear();
    EXPECT_FALSE(CreateFolders(blocked, &error)) << blocked;
    EXPECT_EQ(error, "could not create " + (dir / "file").string() + ": Not a directory");
  }
  EXPECT_FALSE(CreateFolders("", &error));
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
