// The automatic player meets the scenes that offers put between two scenes,
// in process so that the Android plugins and the maker's servers can be
// stood in for: the rate dialogue after the stairs and the trip (closed),
// and the home-ads chest of a game opened from the promotion notification
// (opened, each card turned once, closed). Each run still reaches its goal.
//
// On Android the player warns that the mediation SDK is missing (and the
// store version check cannot reach the store): warnings are allowed here,
// errors are not.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Player.h"
#include "engine/android/JavaRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "foundation/android/NativeNotifications.h"
#include "promotion/PromotionTestSupport.h"
#include "promotion/rateme/RateMeModule.h"
#include "support/LoopbackServer.h"
#include "support/TempDataDir.h"

namespace {

class InterludesAutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The priority plugin has processed no list yet.
    priority.storedVersion = -1;
    priority.dataPath = (dir.path() / "LocalPriorityGames.json").string();
    priority.Register();
    // Opened as usual (the chest's run replaces this with its own launch).
    auto notifications = engine::android::JavaRegistry::Register(QEV::NativeNotifications::kNativeClass);
    notifications->AddStaticMethod("getLastIntentContent",
                                   [](const engine::android::Args&) { return engine::android::Value(std::string()); });
    server.server().Get("/QEVData/AndroidPriorityGames.json", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(PopularityList().dump(), "application/json");
    });
    server.server().Get("/icons/(.*)", [this](const httplib::Request&, httplib::Response& r) {
      ++iconRequests;
      r.set_content(icon, "image/png");
    });
    server.Start();
  }

  // This game among the maker's children's games, two others advertised
  // with their icons on the stand-in server.
  nlohmann::json PopularityList() const {
    return {{"version", 3},
            {"delayUpdateDays", 1},
            {"rating", {engine::Application::identifier(), "com.example.sea", "com.example.zoo"}},
            {"isChildrens", {2, 2, 2}},
            {"adsAlias", {2, 3}},
            {"adsContent", {server.url("/icons/sea.png"), server.url("/icons/zoo.png")}}};
  }

  ollop::PlayerOptions Options(const std::string& until, int fromLevel = 1) const {
    ollop::PlayerOptions o;
    o.dataDir = (dir.path() / "data").string();
    o.platform = "android";
    o.server = server.url("");
    o.logLevel = engine::LogType::Error;
    o.frames = 40000;
    o.autoplay.enabled = true;
    o.autoplay.until = until;
    o.autoplay.fromLevel = fromLevel;
    return o;
  }

  void ExpectNoErrors() const {
    for (const engine::LogEntry& entry : log.Problems())
      if (entry.type != engine::LogType::Warning) ADD_FAILURE() << entry.message;
  }

  testsupport::TempDataDir dir;
  engine::LogCapture log;
  testsupport::FakePriorityPlugin priority;
  std::string icon = testsupport::TinyPng();
  std::atomic<int> iconRequests{0};
  testsupport::LoopbackServer server;
};

struct RatedLevel {
  int level;
  const char* scene;
};

class RateDialogueAutoplayTest : public InterludesAutoplayTest, public ::testing::WithParamInterface<RatedLevel> {};

TEST_P(RateDialogueAutoplayTest, LeavingTheLevelTheChildClosesTheRateDialogueAndIsBackOnTheMap) {
  const RatedLevel run = GetParam();
  const std::string level = std::to_string(run.level);
  EXPECT_EQ(ollop::Play(Options("done-" + level, run.level)), 0);

  const std::string scene = run.scene;
  EXPECT_TRUE(log.Contains("autoplay: level " + level + " stars"));
  EXPECT_EQ(log.Count("autoplay: scene " + scene + " -> RateMeScene"), 1);
  EXPECT_EQ(log.Count("autoplay: scene RateMeScene -> Map"), 1);
  EXPECT_TRUE(log.Contains("autoplay: reached level " + level + " done"));
  // Closed, not rated: a refusal, and no store page.
  EXPECT_EQ(engine::Prefs::GetInt(RateMePlugin::RateMeModule::closed_var), 1);
  EXPECT_EQ(engine::Prefs::GetInt(RateMePlugin::RateMeModule::positive_var), 0);
  EXPECT_EQ(engine::Prefs::GetInt(RateMePlugin::RateMeModule::negative_var), 0);
  EXPECT_EQ(engine::Application::lastOpenedURL(), "");
  ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Levels, RateDialogueAutoplayTest,
                         ::testing::Values(RatedLevel{4, "Stairs"}, RatedLevel{8, "Trip"}),
                         [](const ::testing::TestParamInfo<RatedLevel>& p) { return std::string(p.param.scene); });

TEST_F(InterludesAutoplayTest, OpenedFromThePromotionNotificationTheChildOpensTheChestTurnsItsCardsAndClosesIt) {
  ollop::PlayerOptions options = Options("Map");
  options.launchIntent = "NotificationPushAds";
  EXPECT_EQ(ollop::Play(options), 0);

  // The chest comes at the first switch that finds this game flagged as a
  // children's game, which the list's download decides.
  EXPECT_EQ(log.Count(" -> HomeADSBox"), 1) << "the automatic player's line, once";
  EXPECT_TRUE(log.Contains("autoplay: scene HomeADSBox -> MainMenu") ||
              log.Contains("autoplay: scene HomeADSBox -> Map"));
  EXPECT_TRUE(log.Contains("autoplay: reached scene Map"));
  // The one card of a notification launch got its game; the chest closes
  // only once every card is open. An open card is not tapped again: that
  // would open its store page.
  EXPECT_EQ(iconRequests.load(), 1);
  EXPECT_EQ(engine::Application::lastOpenedURL(), "");
  ExpectNoErrors();
}

}  // namespace
