// The automatic player meets the scenes that offers put between two scenes,
// in process so that the Android plugins and the maker's servers can be
// stood in for: the rate dialogue after the stairs and the trip (closed),
// and the home-ads chest of a game opened from the promotion notification
// (opened, each card turned once, closed), also when the servers hand its
// cards icon addresses the game refuses or aliases that are no store alias.
// Each run still reaches its goal.
//
// On Android the player warns that the mediation SDK is missing (and the
// store version check cannot reach the store): warnings are allowed here,
// errors are not.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Player.h"
#include "engine/android/JavaRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/android/NativeNotifications.h"
#include "promotion/PromotionTestSupport.h"
#include "promotion/popular/HomeChildrenAdsData.h"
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
  virtual nlohmann::json PopularityList() const {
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

  // A run opened from the promotion notification, to the map. The chest
  // comes at the first switch that finds this game flagged as a children's
  // game, which the list's download decides, and is left for the map.
  void PlayThroughTheChest() {
    ollop::PlayerOptions options = Options("Map");
    options.launchIntent = "NotificationPushAds";
    // The list comes over a real socket while the frames run as fast as the
    // machine goes: until it has made this game a children's game, each
    // frame gives it real time, so a busy machine does not pass the first
    // switches before it. The same while the chest is open and a card's icon
    // is awaited, so that its download is not outrun by the child's taps.
    options.afterStep = [this](std::chrono::nanoseconds) {
      const bool awaited = awaitIcon && iconRequests.load() == 0 &&
                           engine::SceneManager::GetActiveScene().name() == "HomeADSBox";
      if (!QEV::PopularNotify::HomeChildrenAdsData::isChildrenGame() || awaited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    EXPECT_EQ(ollop::Play(options), 0);
    EXPECT_EQ(log.Count(" -> HomeADSBox"), 1) << "the automatic player's line, once";
    EXPECT_TRUE(log.Contains("autoplay: scene HomeADSBox -> MainMenu") ||
                log.Contains("autoplay: scene HomeADSBox -> Map"));
    EXPECT_TRUE(log.Contains("autoplay: reached scene Map"));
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
  bool awaitIcon = false;  // the chest's card is to get its icon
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

// What the stand-in servers hand the chest's cards: games whose icon
// addresses the game refuses (another host, and not https), from the list
// or from the icon address query, and aliases that are no store alias.
struct ChestContent {
  const char* name;
  bool refusedAddresses;
  bool addressesFromTheQuery;
  bool badAliases;
};

void PrintTo(const ChestContent& content, std::ostream* out) { *out << content.name; }

class RefusedChestContentAutoplayTest : public InterludesAutoplayTest,
                                        public ::testing::WithParamInterface<ChestContent> {
 protected:
  void SetUp() override {
    const ChestContent content = GetParam();
    if (content.badAliases) games = {".com.example.sea", "com.example.zoo?x=1"};
    refused = content.refusedAddresses;
    fromQuery = content.addressesFromTheQuery;
    server.server().Get("/Scr/popular_notify.php", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(IconAddress("sea"), "text/plain");
    });
    InterludesAutoplayTest::SetUp();
  }

  // Another host on this machine that nothing serves, over plain http: the
  // game never asks it.
  std::string IconAddress(const std::string& name) const {
    return refused ? "http://127.0.0.2:" + std::to_string(server.port()) + "/icons/" + name + ".png"
                   : server.url("/icons/" + name + ".png");
  }

  nlohmann::json PopularityList() const override {
    nlohmann::json list = InterludesAutoplayTest::PopularityList();
    list["rating"] = {engine::Application::identifier(), games[0], games[1]};
    list["adsContent"] = fromQuery ? nlohmann::json{"", ""} : nlohmann::json{IconAddress("sea"), IconAddress("zoo")};
    return list;
  }

  std::vector<std::string> games{"com.example.sea", "com.example.zoo"};
  bool refused = false;
  bool fromQuery = false;
};

TEST_P(RefusedChestContentAutoplayTest, TheChildTurnsTheCardAndClosesTheChest) {
  PlayThroughTheChest();
  // (An address from the query is refused once its answer has come, which
  // may be after the chest has closed.)
  if (refused && !fromQuery) {
    EXPECT_TRUE(log.Contains("HomeChildrenAdsData: refused to fetch a non-https address"));
  }
  if (refused) {
    EXPECT_EQ(iconRequests.load(), 0);
  }
  EXPECT_EQ(engine::Application::lastOpenedURL(), "");
  ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Content, RefusedChestContentAutoplayTest,
    ::testing::Values(ChestContent{"RefusedIconAddresses", true, false, false},
                      ChestContent{"RefusedAddressesFromTheQuery", true, true, false},
                      ChestContent{"BadAliases", false, false, true},
                      ChestContent{"BadAliasesAndRefusedAddresses", true, false, true}),
    [](const ::testing::TestParamInfo<ChestContent>& p) { return std::string(p.param.name); });

TEST_F(InterludesAutoplayTest, OpenedFromThePromotionNotificationTheChildOpensTheChestTurnsItsCardsAndClosesIt) {
  awaitIcon = true;
  PlayThroughTheChest();
  // The one card of a notification launch got its game; the chest closes
  // only once every card is open. An open card is not tapped again: that
  // would open its store page.
  EXPECT_EQ(iconRequests.load(), 1);
  EXPECT_EQ(engine::Application::lastOpenedURL(), "");
  ExpectNoErrors();
}

}  // namespace
