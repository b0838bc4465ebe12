// The remote-settings stand-in: typed values from its file, fetches that
// complete on the next frame, and values that tests set.
#include "engine/platform/RemoteSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "support/TempDataDir.h"

namespace {

using engine::RemoteSettings;

class RemoteSettingsTest : public ::testing::Test {
 protected:
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the next call reads it. Earlier content is replaced.
  void Write(const std::string& text) { std::ofstream(dir.path() / RemoteSettings::kFileName) << text; }

  testsupport::TempDataDir dir;
  engine::LogCapture log;
};

// The file is written after the fixture is built and no fetch is requested, so the first read has
// to load it.
TEST_F(RemoteSettingsTest, FileValuesKeepTheirKindAndReadAsOthersOnlyBetweenNumbers) {
  Write(R"({"flag": true, "whole": 45, "decimal": 30.75, "text": "AdMob*,Kidoz", "list": [1], "huge": 1e12})");
  EXPECT_TRUE(RemoteSettings::GetBool("flag"));
  EXPECT_EQ(RemoteSettings::GetInt("whole", 1), 45);
  EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("whole"), 45.0f);
  // The fraction is dropped, not rounded: 30.75 gives 30.
  EXPECT_EQ(RemoteSettings::GetInt("decimal", 1), 30);
  EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("decimal"), 30.75f);
  EXPECT_EQ(RemoteSettings::GetString("text"), "AdMob*,Kidoz");
  // A kind that does not fit gives the caller's default.
  EXPECT_EQ(RemoteSettings::GetInt("flag", 7), 7);
  EXPECT_TRUE(RemoteSettings::GetBool("whole", true));
  EXPECT_EQ(RemoteSettings::GetString("whole", "none"), "none");
  // 1e12 is beyond the range of an int, so the default comes back, while the float read below
  // still works.
  EXPECT_EQ(RemoteSettings::GetInt("huge", -1), -1);
  EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("huge"), 1e12f);
  // Not a plain value: left out, and said so.
  EXPECT_FALSE(RemoteSettings::HasKey("list"));
  EXPECT_EQ(log.Count("\"list\""), 1);
  // The keys come back sorted by name and not in file order, without the rejected list.
  EXPECT_EQ(RemoteSettings::GetKeys(), (std::vector<std::string>{"decimal", "flag", "huge", "text", "whole"}));
}

TEST_F(RemoteSettingsTest, AFetchCompletesAtTheNextFrameAndRaisesUpdatedOnce) {
  Write(R"({"a": 1})");
  EXPECT_EQ(RemoteSettings::GetInt("a"), 1);
  int updated = 0;
  int seen = 0;
  // The handler reads a value itself, which shows that the new values are in place before
  // listeners are called.
  RemoteSettings::Updated() += engine::Action([&] {
    ++updated;
    seen = RemoteSettings::GetInt("a");
  });
  Write(R"({"a": 2, "b": "x"})");
  RemoteSettings::ForceUpdate();
  // A second request while one is pending joins it: the next frame raises a single event. Until
  // that frame the old value is still served.
  RemoteSettings::ForceUpdate();
  EXPECT_TRUE(RemoteSettings::isFetching());
  EXPECT_EQ(RemoteSettings::GetInt("a"), 1);
  engine::World::RunFrames(1);
  EXPECT_FALSE(RemoteSettings::isFetching());
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(RemoteSettings::GetString("b"), "x");
  engine::World::RunFrames(3);
  EXPECT_EQ(updated, 1);

  // A broken answer keeps what was fetched before; the fetch still ends.
  Write("{\"a\": ");
  RemoteSettings::ForceUpdate();
  engine::World::RunFrames(1);
  // Updated is raised for the failed fetch as well, so a listener cannot take the event as proof
  // of new values.
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(RemoteSettings::GetInt("a"), 2);
  EXPECT_EQ(log.OfType(engine::LogType::Error).size(), 1u);
}

// Set and Remove take effect at once and silently. ReplaceAll drops every key it is not given,
// here blacklist_ads, and raises the event once.
TEST_F(RemoteSettingsTest, TestsSetAndRemoveValuesAtOnceOrReplaceThemAllWithTheEvent) {
  int updated = 0;
  RemoteSettings::Updated() += engine::Action([&] { ++updated; });
  RemoteSettings::Set("refresh_banner", 60);
  RemoteSettings::Set("blacklist_ads", std::string("AdMob"));
  EXPECT_EQ(RemoteSettings::GetInt("refresh_banner"), 60);
  EXPECT_EQ(updated, 0);
  RemoteSettings::Remove("refresh_banner");
  EXPECT_FALSE(RemoteSettings::HasKey("refresh_banner"));
  RemoteSettings::ReplaceAll({{"use_ad_banner", false}});
  EXPECT_EQ(updated, 1);
  EXPECT_FALSE(RemoteSettings::HasKey("blacklist_ads"));
  // The default is true, so a false result must come from the stored value.
  EXPECT_FALSE(RemoteSettings::GetBool("use_ad_banner", true));
}

}  // namespace
