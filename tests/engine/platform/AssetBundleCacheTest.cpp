#include "engine/platform/AssetBundleCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "support/TempDataDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::TempDir;
using platform_test::WriteText;

// A data directory with a cache of bundle "level1" in versions 1, 2 and 3,
// each holding a file, and a folder beside the cache that must never be touched.
class AssetBundleCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* version : {"1", "2", "3"}) AddVersion("level1", version);
    fs::create_directories(outside_.path() / "keep");
    WriteText(outside_.path() / "keep" / "data", "outside");
  }

  fs::path AddVersion(const std::string& bundle, const std::string& version) {
    const fs::path folder = AssetBundleCache::root() / bundle / version;
    fs::create_directories(folder);
    WriteText(folder / "__data", version);
    return folder;
  }

  bool OutsideIntact() const { return fs::exists(outside_.path() / "keep" / "data"); }

  testsupport::TempDataDir data_;
  TempDir outside_;
};

TEST_F(AssetBundleCacheTest, KeepsTheGivenVersionAndDeletesTheOthers) {
  AddVersion("level2", "1");
  EXPECT_EQ(AssetBundleCache::root(), data_.path() / "bundles");

  EXPECT_TRUE(AssetBundleCache::ClearOtherCachedVersions("level1", "2"));
  EXPECT_EQ(AssetBundleCache::CachedVersions("level1"), std::vector<std::string>{"2"});
  EXPECT_TRUE(fs::exists(AssetBundleCache::root() / "level1" / "2" / "__data"));
  // Other bundles keep all their versions.
  EXPECT_EQ(AssetBundleCache::CachedVersions("level2"), std::vector<std::string>{"1"});

  // A version that is not cached keeps nothing of the bundle.
  EXPECT_TRUE(AssetBundleCache::ClearOtherCachedVersions("level1", "9"));
  EXPECT_TRUE(AssetBundleCache::CachedVersions("level1").empty());
  // A bundle without a cache has nothing to clear.
  EXPECT_TRUE(AssetBundleCache::ClearOtherCachedVersions("never", "1"));
}

TEST_F(AssetBundleCacheTest, RefusesNamesThatLeaveTheCacheFolder) {
  // "../x" from the cache's bundle folder names a folder beside the cache.
  fs::create_directories(AssetBundleCache::root() / ".." / "x" / "1");
  struct Case {
    std::string bundle;
    std::string version;
  };
  const std::vector<Case> cases = {
      {"../x", "2"}, {"..", "2"}, {".", "2"}, {"", "2"}, {"a/b", "2"}, {"a\\b", "2"}, {std::string("lev\0el1", 7), "2"},
      {"level1", ".."}, {"level1", "../2"}, {"level1", ""}, {"level1", "."},
  };
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle + " / " + c.version);
    EXPECT_FALSE(AssetBundleCache::ClearOtherCachedVersions(c.bundle, c.version));
  }
  EXPECT_EQ(log.Count("AssetBundleCache: refused to clear bundle"), static_cast<int>(cases.size()));
  EXPECT_EQ(AssetBundleCache::CachedVersions("level1"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(fs::exists(data_.path() / "x" / "1"));
  EXPECT_TRUE(AssetBundleCache::CachedVersions("../x").empty());
}

TEST_F(AssetBundleCacheTest, LinksAreRemovedNeverFollowed) {
  // A version that is a link to a folder outside: the link goes, the folder stays.
  fs::create_directory_symlink(outside_.path() / "keep", AssetBundleCache::root() / "level1" / "4");
  EXPECT_TRUE(AssetBundleCache::ClearOtherCachedVersions("level1", "1"));
  EXPECT_EQ(AssetBundleCache::CachedVersions("level1"), std::vector<std::string>{"1"});
  EXPECT_TRUE(OutsideIntact());

  // A bundle folder that is a link to a folder outside is not walked at all.
  fs::create_directory_symlink(outside_.path(), AssetBundleCache::root() / "linked");
  LogCapture log;
  EXPECT_FALSE(AssetBundleCache::ClearOtherCachedVersions("linked", "1"));
  EXPECT_TRUE(log.Contains("is not a folder of the cache; left alone"));
  EXPECT_TRUE(AssetBundleCache::CachedVersions("linked").empty());
  EXPECT_TRUE(OutsideIntact());
}

TEST_F(AssetBundleCacheTest, ACacheRootThatIsALinkIsLeftAlone) {
  const fs::path root = AssetBundleCache::root();
  fs::remove_all(root);
  fs::create_directories(outside_.path() / "level1" / "1");
  fs::create_directory_symlink(outside_.path(), root);
  LogCapture log;
  EXPECT_FALSE(AssetBundleCache::ClearOtherCachedVersions("level1", "2"));
  EXPECT_TRUE(fs::exists(outside_.path() / "level1" / "1"));
  EXPECT_TRUE(OutsideIntact());
}

}  // namespace
}  // namespace engine
