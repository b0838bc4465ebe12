/*
 * Checks the process-wide facts that Application keeps in static state: platform names, version
 * and identifiers, data folders, the main thread mark, quit requests and opened URLs. Setters and
 * getters share that state, so a test that needs a default or a first-time choice reads it before
 * anything sets it. Folder tests work against the real file system and compare both the returned
 * path and what exists on disk. Messages are checked through a LogCapture that has to exist before
 * the call that logs.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::ScopedEnv;
using platform_test::TempDir;

TEST(ApplicationPlatform, ParsesNamesIgnoringCase) {
  // Only whole names match: "ios" and "iPhonePlayer" are accepted but "iphone" is not, and a
  // trailing space is not trimmed.
  const std::vector<std::pair<std::string, std::optional<RuntimePlatform>>> cases = {
      {"linux", RuntimePlatform::LinuxPlayer},     {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
      {"WINDOWS", RuntimePlatform::WindowsPlayer}, {"windowsplayer", RuntimePlatform::WindowsPlayer},
      {"OSX", RuntimePlatform::OSXPlayer},         {"OSXPlayer", RuntimePlatform::OSXPlayer},
      {"Android", RuntimePlatform::Android},       {"ios", RuntimePlatform::IPhonePlayer},
      {"iPhonePlayer", RuntimePlatform::IPhonePlayer}, {"WebGLPlayer", RuntimePlatform::WebGLPlayer},
      {"", std::nullopt},                          {"iphone", std::nullopt},
      {"linux ", std::nullopt},                    {"mac", std::nullopt},
  };
  // The quotes in the message make the empty name and the trailing space visible when a case
  // fails.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParsePlatform(text), expected) << '"' << text << '"';
}

// The list is written by hand, so a platform added to the enum is covered only once it is added
// here too.
TEST(ApplicationPlatform, EveryValueParsesBackFromItsName) {
  for (auto platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer, RuntimePlatform::OSXPlayer,
                        RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::WebGLPlayer}) {
    EXPECT_EQ(ParsePlatform(ToString(platform)), platform) << ToString(platform);
  }
  // The round trip would also pass with another accepted spelling such as "ios", so the exact text
  // is pinned here.
  EXPECT_STREQ(ToString(RuntimePlatform::IPhonePlayer), "IPhonePlayer");
}

TEST(Application, FactsHaveDefaultsAndCanBeSet) {
  // Defaults have to be read before the setters below, which overwrite them for the whole process.
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(Application::isEditor());
  EXPECT_EQ(Application::version(), "1.0");
  EXPECT_EQ(Application::identifier(), "com.example.ollop");

  Application::SetPlatform(RuntimePlatform::Android);
  Application::SetIsEditor(true);
  Application::SetVersion("2.3.1");
  Application::SetIdentifier("org.example.other");
  Application::SetProductName("Other");
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isEditor());
  EXPECT_EQ(Application::version(), "2.3.1");
  EXPECT_EQ(Application::identifier(), "org.example.other");
  EXPECT_EQ(Application::productName(), "Other");
}

TEST(Application, DefaultDataDirectoryFollowsTheEnvironment) {
  struct Case {
    std::optional<std::string> dataHome, home;
    fs::path expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, so HOME=/h then gives
  // /h/.local/share/ollop. With neither variable the result is an empty path.
  const std::vector<Case> cases = {
      {"/x/data", "/h", "/x/data/ollop"},
      {std::nullopt, "/h", "/h/.local/share/ollop"},
      {"", "/h", "/h/.local/share/ollop"},
      {"relative/data", "/h", "/h/.local/share/ollop"},  // XDG ignores relative values
      {std::nullopt, std::nullopt, fs::path()},  // no shared fixed name: see below
  };
  for (const auto& c : cases) {
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Application::DefaultDataDirectory(), c.expected)
        << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
  }
}

TEST(Application, WithoutAHomeTheDataDirectoryIsANewPrivateFolder) {
  // Another user could make a fixed name in the shared temporary folder first.
  const fs::path taken = fs::temp_directory_path() / "ollop";
  // Both variables must be gone before the first dataDirectory() call, because the folder is
  // chosen on that call and then kept.
  ScopedEnv dataHome("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  LogCapture log;
  const fs::path folder = Application::dataDirectory();
  EXPECT_NE(folder, taken);
  EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
  // rfind with position 0 can match only at the start, so a result of 0 means the name begins with
  // "ollop-".
  EXPECT_EQ(folder.filename().string().rfind("ollop-", 0), 0u) << folder;
  struct stat info {};
  // lstat does not follow links, so a link to a folder would fail the S_ISDIR check.
  ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_uid, ::geteuid());
  // The mask drops the file type bits; 0700 leaves access to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(Application::dataDirectory(), folder) << "chosen once";
  // Read after both dataDirectory() calls, so a single warning also shows that the second call did
  // not warn again.
  const auto warnings = log.OfType(LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message,
            "Application: XDG_DATA_HOME and HOME are unset; data is kept in " + folder.string() + " for this run only");
  // fs::remove deletes a folder only when it is empty, and no TempDir owns this one.
  fs::remove(folder);
}

TEST(Application, DataFoldersAreCreatedUnderTheDataDirectory) {
  TempDir dir;
  const fs::path data = dir / "nested" / "data";
  // A path ending in a slash has an extra empty last element and compares unequal to one without
  // it, so the slash must be dropped for the next check to hold.
  Application::SetDataDirectory(data.string() + "/");
  EXPECT_EQ(Application::dataDirectory(), data);
  EXPECT_TRUE(fs::is_directory(data));

  EXPECT_EQ(Application::persistentDataPath(), (data / "persistent").string());
  EXPECT_EQ(Application::temporaryCachePath(), (data / "cache").string());
  EXPECT_TRUE(fs::is_directory(data / "persistent"));
  EXPECT_TRUE(fs::is_directory(data / "cache"));

  // A relative folder is fixed against the current folder when set.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  // Read back from the system because it may spell the folder differently from dir.path(), for
  // instance when a link leads to it.
  const fs::path here = fs::current_path();
  Application::SetDataDirectory("relative");
  // Going back before the check shows the path was fixed when set; resolved later, it would land
  // under the old folder.
  fs::current_path(before);
  EXPECT_EQ(Application::dataDirectory(), here / "relative");
  EXPECT_TRUE(fs::is_directory(dir / "relative"));
}

TEST(Application, MainThreadIsTheMarkedOne) {
  Application::MarkMainThread();
  EXPECT_TRUE(Application::IsMainThread());
  // Starts as true so that the check below passes only if the worker really stored false.
  bool onWorker = true;
  std::thread([&] { onWorker = Application::IsMainThread(); }).join();
  EXPECT_FALSE(onWorker);

  // The last mark wins, so this thread stops being the main one until it marks itself again.
  std::thread([] { Application::MarkMainThread(); }).join();
  EXPECT_FALSE(Application::IsMainThread());
  Application::MarkMainThread();
  EXPECT_TRUE(Application::IsMainThread());
}

TEST(Application, QuitAndOpenURLAreRecorded) {
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());

  // Created after Quit(), so the single entry expected below can come only from OpenURL.
  LogCapture log;
  Application::OpenURL("https://example.com/page?a=1&b=2");
  EXPECT_EQ(Application::lastOpenedURL(), "https://example.com/page?a=1&b=2");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].type, LogType::Info);
  EXPECT_EQ(log.Entries()[0].message, "Application: open URL https://example.com/page?a=1&b=2");
}

}  // namespace
}  // namespace engine
