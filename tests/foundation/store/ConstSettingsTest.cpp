/*
 * Derives store links, the application's alias, a version number and icon file paths, and checks
 * them for Android, iOS and desktop platforms. On Android the alias is the application identifier,
 * while on iOS it is the store id read from IdentifierIOS.txt, valid only for the bundle named
 * there. Platform, identifier, version, store hosts and data root are static settings, so a test
 * sets those it depends on before asking for a result. An alias that cannot be used yields an
 * empty string, which the tests often pair with a log message.
 */
#include "foundation/store/ConstSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "foundation/store/IdentifierIOS.h"
#include "support/TempDataDir.h"

namespace QEV {
namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::RuntimePlatform;

// Built-in resources from a folder of the test's own.
void UseResources(const fs::path& folder, const std::string& identifierIOS = "") {
  fs::create_directories(folder);
  // Empty text writes no file, which stands for an application without an identity. The temporary
  // stream closes at the end of the statement, so the content is on disk before the data root
  // points to it.
  if (!identifierIOS.empty()) std::ofstream(folder / "IdentifierIOS.txt") << identifierIOS;
  engine::Resources::SetDataRoot(folder.string());
}

TEST(ConstSettings, VersionNumberJoinsTheDigits) {
  const struct {
    const char* text;
    uint32_t number;
  } cases[] = {
      {"1.2.10", 1210}, {"ver2", 2},           {"beta", 1}, {"", 1}, {"0.0", 0},
      {"4.29.4967295", 4294967295u},           {"4294967296", 1},   {"99999999999.1", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ConstSettings::GetVersionNumber(c.text), c.number) << c.text;
  Application::SetVersion("2.0.3");
  EXPECT_EQ(ConstSettings::GetVersionNumber(), 203u);
}

TEST(ConstSettings, AndroidStoreLinkCarriesTheCampaign) {
  Application::SetPlatform(RuntimePlatform::Android);
  Application::SetIdentifier("com.example.app");
  EXPECT_EQ(ConstSettings::GetApplicationAlias(), "com.example.app");
  // The application's link to itself names OpenSelf as its source. The inner "=" and "&" appear as
  // %3D and %26, which keeps the whole campaign query one referrer value.
  EXPECT_EQ(ConstSettings::GetApplicationMarketURL(),
            "market://details?id=com.example.app&referrer=utm_source%3DOpenSelf%26utm_medium%3Dqev_referral");
  EXPECT_EQ(ConstSettings::GetUTMLink("com.example.other", "PromoBox", "qev_referral", "com.example.app", ""),
            "market://details?id=com.example.other&referrer=utm_source%3DPromoBox%26utm_medium%3Dqev_referral"
            "%26utm_campaign%3Dcom.example.app");
  // Without a source the medium and campaign are dropped too, and the link has no referrer.
  EXPECT_EQ(ConstSettings::GetUTMLink("com.example.other", "", "qev_referral", "x", ""),
            "market://details?id=com.example.other");
  // Values are encoded for the referrer's own query and again for the link's,
  // so nothing in them can add or end a parameter.
  EXPECT_EQ(ConstSettings::GetUTMLink("com.example.other", "Promo Box&x=1", "", "", ""),
            "market://details?id=com.example.other&referrer=utm_source%3DPromo%2520Box%2526x%253D1");
}

TEST(ConstSettings, IosLinksUseTheStoreIdAndTheDynamicLinkHost) {
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  ConstSettings::SetStoreHosts({"https://store.test", "https://dl", ".links.test"});
  EXPECT_EQ(ConstSettings::GetMarketURL("123456"), "https://store.test/us/app/my-app/id123456");
  EXPECT_EQ(ConstSettings::GetUTMLink("123456", "PromoBox", "qev_referral", "com.example.app", "com.example.b"),
            "https://dl123456.links.test/?link=https://store.test/app/apple-store/id123456"
            "&ibi=com.example.b&isi=123456&utm_source=PromoBox&utm_medium=qev_referral"
            "&utm_campaign=com.example.app&efr=1");
  // With no bundle given, both ibi and isi disappear, as do the empty medium and campaign, while
  // efr=1 still ends the link.
  EXPECT_EQ(ConstSettings::GetUTMLink("123456", "a&b", "", "", ""),
            "https://dl123456.links.test/?link=https://store.test/app/apple-store/id123456&utm_source=a%26b&efr=1");
}

// Every alias of two characters or more has a link: package names of any
// number of segments, store ids and aliases with a "/" part. What could end
// the value or start another parameter is percent-encoded, not refused.
TEST(ConstSettings, StoreLinksForEveryAliasWithTheUnsafeCharactersEncoded) {
  Application::SetPlatform(RuntimePlatform::Android);
  engine::LogCapture log;
  // One character is too short for an alias and is reported like an empty one.
  EXPECT_EQ(ConstSettings::GetMarketURL("x"), "");
  EXPECT_TRUE(log.Contains("ConstSettings: GetMarketURL( app_alias ) is empty"));
  log.Clear();
  // A "/" stays as it is in the Android query, and a non-ASCII letter is encoded byte by byte, so
  // the two UTF-8 bytes of the accented letter give %C3%A9.
  const struct {
    const char* alias;
    const char* id;
  } cases[] = {
      {"com.example.game/extra", "com.example.game/extra"},
      {"com", "com"},
      {"com.example_1.app2", "com.example_1.app2"},
      {"123abc", "123abc"},
      {"com.example.app&referrer=x", "com.example.app%26referrer%3Dx"},
      {"com example#top?a", "com%20example%23top%3Fa"},
      {"caf\xc3\xa9.app", "caf%C3%A9.app"},
      {"100%", "100%25"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConstSettings::GetMarketURL(c.alias), std::string("market://details?id=") + c.id) << c.alias;
    // The id is a parameter of the link itself, so it is encoded once, unlike the values nested in
    // the referrer.
    EXPECT_EQ(ConstSettings::GetUTMLink(c.alias, "PromoBox", "", "", ""),
              std::string("market://details?id=") + c.id + "&referrer=utm_source%3DPromoBox")
        << c.alias;
  }
  EXPECT_TRUE(log.Problems().empty());

  for (auto platform : {RuntimePlatform::OSXPlayer, RuntimePlatform::WindowsPlayer}) {
    Application::SetPlatform(platform);
    EXPECT_EQ(ConstSettings::GetMarketURL("com.example.app"), "") << engine::ToString(platform);
  }
  // On Linux the link keeps its market form, but the source passed in is left out.
  Application::SetPlatform(RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(ConstSettings::GetUTMLink("com.example.app", "PromoBox", "", "", ""), "market://details?id=com.example.app");
}

// On iOS the alias is a path segment and part of a host name, where a "/"
// would change where the link leads: there it is encoded too.
TEST(ConstSettings, IosLinksEncodeTheAliasForItsPathAndHost) {
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  ConstSettings::SetStoreHosts({"https://store.test", "https://dl", ".links.test"});
  EXPECT_EQ(ConstSettings::GetMarketURL("12/../34"), "https://store.test/us/app/my-app/id12%2F..%2F34");
  // The alias appears in the host, in the path and as isi, and has to be encoded in each of them.
  EXPECT_EQ(ConstSettings::GetUTMLink("1@evil/x", "PromoBox", "", "", "com.example.b"),
            "https://dl1%40evil%2Fx.links.test/?link=https://store.test/app/apple-store/id1%40evil%2Fx"
            "&ibi=com.example.b&isi=1%40evil%2Fx&utm_source=PromoBox&efr=1");
}

TEST(ConstSettings, IosAliasIsTheStoreIdOfThisBundle) {
  testsupport::TempDataDir dir;
  UseResources(dir.path() / "res", R"({"bundle": "com.example.app", "id": "1234567890"})");
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  Application::SetIdentifier("com.example.app");
  EXPECT_EQ(IdentifierIOS::data().ToString(), "com.example.app:1234567890");
  EXPECT_EQ(ConstSettings::GetApplicationAlias(), "1234567890");
  // The identity file still names com.example.app, so its store id must not be used for another
  // bundle. Naming a platform explicitly overrides the current one, and Android ignores the
  // identity.
  Application::SetIdentifier("com.example.other");
  EXPECT_EQ(ConstSettings::GetApplicationAlias(), "");
  EXPECT_EQ(ConstSettings::GetApplicationAlias(RuntimePlatform::Android), "com.example.other");
}

TEST(ConstSettings, IosWithoutIdentityHasNoOwnStoreLink) {
  testsupport::TempDataDir dir;
  UseResources(dir.path() / "res");
  Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  engine::LogCapture log;
  EXPECT_EQ(ConstSettings::GetApplicationAlias(), "");
  // The missing identity leaves an empty alias, which the link builder then refuses and logs.
  EXPECT_EQ(ConstSettings::GetApplicationMarketURL(), "");
  EXPECT_TRUE(log.Contains("ConstSettings: GetMarketURL( app_alias ) is empty"));
}

TEST(ConstSettings, UnreadableIdentityIsLoggedAndEmpty) {
  testsupport::TempDataDir dir;
  // The bundle is a number where text is expected. The whole identity is dropped, including the
  // well-formed id, so only the separator is left.
  UseResources(dir.path() / "res", R"({"bundle": 5, "id": "1"})");
  engine::LogCapture log;
  EXPECT_EQ(IdentifierIOS::data().ToString(), ":");
  ASSERT_EQ(log.OfType(engine::LogType::Exception).size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(log.OfType(engine::LogType::Exception)[0].message.rfind("IdentifierIOS ", 0), 0u);
}

TEST(ConstSettings, StorageIconPathIsTheAliasFileInThePromoFolder) {
  testsupport::TempDataDir dir;
  const std::string folder = Application::persistentDataPath() + "/QEVPromo/";
  // The part from "/" on is not used for the file name, so aliases differing only there share one
  // icon file. Asking for a path also creates the folder.
  EXPECT_EQ(ConstSettings::GetStorageIconPath("com.example.game/extra"), folder + "com.example.game.png");
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(ConstSettings::GetStorageIconPath("123456"), folder + "123456.png");
}

TEST(ConstSettings, StorageIconPathRefusesNamesThatAreNotPlainFileNames) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  // Such aliases are refused outright, not cleaned up: an empty name, a leading dot, a backslash,
  // white space, or more than 128 characters. In "/com.example.game" the part before the "/" is
  // empty, and in "../../evil" it is "..".
  for (const std::string& alias : std::vector<std::string>{"", "/com.example.game", ".hidden", "..", "../../evil", "a\\b", "two words",
                                  "tab\tname", "name\n", std::string(129, 'a')}) {
    EXPECT_EQ(ConstSettings::GetStorageIconPath(alias), "") << alias;
  }
  EXPECT_EQ(ConstSettings::GetStorageIconPath(std::string(128, 'a')).empty(), false);
  // Nothing was created outside the data directory's promo folder.
  EXPECT_FALSE(fs::exists(dir.path() / "evil.png"));
}

TEST(ConstSettings, StorageIconPathRefusesALinkOutOfTheFolder) {
  testsupport::TempDataDir dir;
  const fs::path folder = fs::path(Application::persistentDataPath()) / "QEVPromo";
  fs::create_directories(folder);
  std::ofstream(dir.path() / "outside.png") << "not the cache's";
  // The name "escape" is a plain file name and passes that rule; only following the link shows
  // that the file lies outside the folder.
  fs::create_symlink(dir.path() / "outside.png", folder / "escape.png");
  engine::LogCapture log;
  EXPECT_EQ(ConstSettings::GetStorageIconPath("escape"), "");
  EXPECT_TRUE(log.Contains("leaves the icon folder"));
}

}  // namespace
}  // namespace QEV
