/*
 * Checks how a PathInfo, made of a prefix and a second part, turns into a resource path, a root
 * and a download path for a language, and how equality, hash and cache clearing treat it. The
 * fixture writes a settings record with a global root, one local-storage language and a version
 * number, and shared paths take their values from there. The tests outside the fixture need no
 * record.
 */
#include "framework/settings/PathInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unordered_set>

#include "SettingsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetBundleCache.h"
#include "engine/resources/Resources.h"
#include "framework/settings/QEVSettings.h"

namespace QEV {
namespace {

using engine::RuntimePlatform;

class PathInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Russian is listed as a local-storage language and English is not, so these two languages
    // reach both branches in the tests below.
    file_.Write(R"({
      "global_bundle_storage_path": "https://bundles.example/root/",
      "localized_local_storage": ["Russian"],
      "custom_global_assets_version": 7
    })");
  }
  settingstest::ProjectSettingsFile file_;
};

TEST_F(PathInfoTest, ResourcePathOfATextTable) {
  const PathInfo byDefault = QEVSettingsData().localized_text_path;
  EXPECT_EQ(byDefault.PathResource(Language::Russian, true, false), "LanguageText/Textrussian");
  // Language::None adds no name between the two parts.
  EXPECT_EQ(byDefault.PathResource(Language::None, true, false), "LanguageText/Text");

  const PathInfo remote("https://texts.example/game/LanguageText/Text", ".json");
  // Russian is a local-storage language: its table comes from the built-in resources.
  EXPECT_EQ(remote.PathResource(Language::Russian, true, false), "LanguageText/Textrussian.json");
  // With the second argument false the local-storage rule is off, so even Russian gets the remote
  // address.
  EXPECT_EQ(remote.PathResource(Language::Russian, false, false),
            "https://texts.example/game/LanguageText/Textrussian.json");
  EXPECT_EQ(remote.PathResource(Language::English, true, false),
            "https://texts.example/game/LanguageText/Textenglish.json");
  // With the third argument true the built-in resource is named for English too, and the host and
  // the game folder fall away.
  EXPECT_EQ(remote.PathResource(Language::English, false, true), "LanguageText/Textenglish.json");
  EXPECT_EQ(PathInfo("Text", "").PathResource(Language::Hindi, false, true), "Texthindi");
  // The language name stands between the parts: an empty prefix, then "hindi", then "x".
  EXPECT_EQ(PathInfo("", "x").PathResource(Language::Hindi, false, true), "hindix");
}

TEST_F(PathInfoTest, SharedPathsTakeTheGlobalRoot) {
  PathInfo shared("x", false);
  EXPECT_FALSE(shared.IsUnique());
  EXPECT_EQ(shared.prefix, "main");
  EXPECT_EQ(shared.GetRoot(Language::English, true), "https://bundles.example/root/");
  // No value means that there is no root and the path is local. This differs from the empty string
  // that a unique path gives below.
  EXPECT_EQ(shared.GetRoot(Language::Russian, true), std::nullopt);
  EXPECT_EQ(shared.GetRoot(Language::Russian, false), "https://bundles.example/root/");
  EXPECT_TRUE(shared.IsHttps(Language::English, true));
  EXPECT_TRUE(shared.IsLocal(Language::Russian, true));
  shared.SetUnique(true);
  EXPECT_TRUE(shared.IsUnique());
  EXPECT_EQ(shared.GetRoot(Language::English, true), "");
  EXPECT_TRUE(PathInfo("x", true).IsUnique());
}

TEST_F(PathInfoTest, DownloadPathWithOrWithoutARoot) {
  const PathInfo shared("sounds.bundle", false);
  // The parts in order are the global root, the platform folder, the version, and then the
  // language joined to the file name. The "/local" argument is not used while there is a root.
  EXPECT_EQ(shared.Path(Language::English, "/local", "AndroidBundles", "7", false, true),
            "https://bundles.example/root/AndroidBundles/7/englishsounds.bundle");
  // No root: the local root and the platform, never the version.
  EXPECT_EQ(shared.Path(Language::Russian, "/local", "AndroidBundles", "7", false, true),
            "/local/AndroidBundles/russiansounds.bundle");
  // An empty local root and an empty platform folder leave no stray slash before the file name.
  EXPECT_EQ(PathInfo("", "a.bundle").Path(Language::None, "", "", "7", true, true), "a.bundle");
  EXPECT_EQ(PathInfo("", "a.bundle").ToString(), "a.bundle");
  EXPECT_EQ(PathInfo("https://h/", "b").ToString(), "https://h/b");

  // The short form fills in the rest itself: the folder from this platform, 7 from the record, and
  // the data root as the local root.
  engine::Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(shared.Path(Language::English), "https://bundles.example/root/AndroidBundles/7/englishsounds.bundle");
  EXPECT_EQ(shared.Path(Language::Russian),
            engine::Resources::dataRoot() + "/AndroidBundles/russiansounds.bundle");
}

TEST(PathInfo, PlatformFolderNames) {
  const std::pair<RuntimePlatform, const char*> cases[] = {
      {RuntimePlatform::OSXPlayer, "StandaloneOSXBundles"},
      {RuntimePlatform::WindowsPlayer, "StandaloneWindowsBundles"},
      {RuntimePlatform::IPhonePlayer, "iOSBundles"},
      {RuntimePlatform::Android, "AndroidBundles"},
      {RuntimePlatform::LinuxPlayer, "LinuxPlayerBundles"},
  };
  for (auto [platform, name] : cases) EXPECT_EQ(PathInfo::GetPlatformFolderName(platform), name);
}

TEST(PathInfo, EqualityAndHashGoByBothParts) {
  const PathInfo a("p", "q");
  EXPECT_EQ(a, PathInfo("p", "q"));
  EXPECT_NE(a, PathInfo("p", "Q"));
  // Both pairs join to "pq", but equality compares part by part.
  EXPECT_NE(a, PathInfo("pq", ""));
  EXPECT_EQ(a.GetHashCode(), PathInfo("p", "q").GetHashCode());
  // The equal copy collapses into the first element while the swapped pair stays apart, which
  // leaves 2.
  std::unordered_set<PathInfo> set{a, PathInfo("p", "q"), PathInfo("q", "p")};
  EXPECT_EQ(set.size(), 2u);
}

TEST(PathInfo, ClearOtherCachedVersionsTakesTheBundlesFileName) {
  namespace fs = std::filesystem;
  testsupport::TempDataDir data;
  const fs::path bundle = engine::AssetBundleCache::root() / "englishsounds.bundle";
  // Versions are folders inside the bundle's own folder. The extra "7" made next lies outside the
  // cache and serves as a witness for the ".." case.
  for (const char* version : {"6", "7"}) fs::create_directories(bundle / version);
  fs::create_directories(data.path() / "7");

  // The bundle is named by what follows the path's last "/".
  EXPECT_TRUE(PathInfo::ClearOtherCachedVersions("https://bundles.example/root/AndroidBundles/englishsounds.bundle", "7"));
  EXPECT_EQ(engine::AssetBundleCache::CachedVersions("englishsounds.bundle"), std::vector<std::string>{"7"});

  // A path ending in ".." names no bundle; nothing outside the cache is touched.
  engine::LogCapture log;
  EXPECT_FALSE(PathInfo::ClearOtherCachedVersions("bundles/..", "7"));
  EXPECT_FALSE(PathInfo::ClearOtherCachedVersions("", "7"));
  // One refusal is logged for ".." and one for the empty path.
  EXPECT_EQ(log.Count("AssetBundleCache: refused to clear bundle"), 2);
  EXPECT_TRUE(fs::exists(data.path() / "7"));
  EXPECT_TRUE(fs::exists(bundle / "7"));
}

}  // namespace
}  // namespace QEV
