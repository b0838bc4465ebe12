/*
 * Loads server origins and salts from ServerSettings.json, then checks which origins PointAllAt
 * accepts as a replacement for both servers and which addresses may be fetched afterwards. The
 * settings are static, so each test writes its own file first.
 */
#include "foundation/store/MakerServers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "support/TempDataDir.h"

namespace QEV {
namespace {

namespace fs = std::filesystem;

void UseSettings(const fs::path& folder, const std::string& json) {
  fs::create_directories(folder);
  // The temporary stream closes with this statement, so the file is complete before the data root
  // is switched.
  std::ofstream(folder / "ServerSettings.json") << json;
  engine::Resources::SetDataRoot(folder.string());
}

TEST(MakerServers, ReadsOriginsAndSaltsFromTheSetting) {
  testsupport::TempDataDir dir;
  UseSettings(dir.path() / "res",
              R"({"promotion": "https://p.example", "data": "https://d.example", "salts": {"promoSet": "abcdefghi"}})");
  EXPECT_EQ(MakerServers::origins().promotion, "https://p.example");
  EXPECT_EQ(MakerServers::origins().data, "https://d.example");
  EXPECT_EQ(MakerServers::Salt("promoSet"), "abcdefghi");
  EXPECT_EQ(MakerServers::Salt("adsOrder"), "");
  // The host is the promotion origin's, but plain http to it is refused.
  EXPECT_FALSE(MakerServers::IsFetchAllowed("http://p.example/Scr/cas.php"));
}

TEST(MakerServers, PointAllAtTakesHttpsOrLoopbackHttpOnly) {
  testsupport::TempDataDir dir;
  UseSettings(dir.path() / "res", R"({"promotion": "https://p.example", "data": "https://d.example"})");
  // The host has to match as a whole: 127.0.0.1.evil.org merely begins like the loopback address.
  const struct {
    const char* origin;
    bool taken;
  } cases[] = {
      {"http://127.0.0.1:8080", true}, {"http://localhost:1", true},       {"https://stand-in.example/", true},
      {"http://example.org", false},   {"http://127.0.0.1.evil.org", false}, {"ftp://127.0.0.1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MakerServers::PointAllAt(c.origin), c.taken) << c.origin;

  // The trailing slash is dropped, and both origins are replaced.
  ASSERT_TRUE(MakerServers::PointAllAt("http://127.0.0.1:8080/"));
  EXPECT_EQ(MakerServers::origins().promotion, "http://127.0.0.1:8080");
  EXPECT_EQ(MakerServers::origins().data, "http://127.0.0.1:8080");
  EXPECT_TRUE(MakerServers::IsFetchAllowed("http://127.0.0.1:8080/Scr/cas.php?a=1"));
  EXPECT_TRUE(MakerServers::IsFetchAllowed("https://anywhere.example/x"));
  // Port 80801 begins with 8080, so comparing only the origin's text as a prefix would wrongly let
  // it through.
  EXPECT_FALSE(MakerServers::IsFetchAllowed("http://127.0.0.1:80801/x"));
  EXPECT_FALSE(MakerServers::IsFetchAllowed("http://127.0.0.1:9/x"));
}

}  // namespace
}  // namespace QEV
