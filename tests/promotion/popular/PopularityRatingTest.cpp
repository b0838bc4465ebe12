/*
 * Runs the start-up of the popularity list against a loopback HTTP server and a fake Android
 * plugin, and checks what comes out at the far end. The fixture sets the clock, platform and
 * server first; a test then chooses the reply with Answer, calls StartUp and reads the results.
 * Those are the number of requests made, the steps the plugin was given, the plugin's data file,
 * the prefs and the children's selection built from the list. The code under test keeps static
 * state, so StartUp resets the ready flag and measures requests and log lines against the counts
 * before the run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "foundation/store/MakerServers.h"
#include "framework/localization/LocalizationManager.h"
#include "promotion/PromotionTestSupport.h"
#include "promotion/popular/HomeChildrenAdsData.h"
#include "promotion/popular/PopularityRating.h"
#include "support/LoopbackServer.h"
#include "support/TempDataDir.h"

using engine::Application;
using engine::Prefs;
using QEV::PopularNotify::HomeChildrenAdsData;
using QEV::PopularNotify::PopularityData;
using QEV::PopularNotify::PopularityRating;

namespace {

// Second in the rating that List writes, so the second entry of isChildrens, a 2, belongs to this
// game.
constexpr const char* kSelf = "com.qev.ollop";

// The positions in adsAlias count from 1 into the rating: [1, 3] selects com.qev.sea and
// com.qev.zoo, as the first test checks. The version and the delay are parameters because they
// decide whether the plugin gets the list again and when the next download is due.
std::string List(int version, int delayDays) {
  return R"({"version": )" + std::to_string(version) + R"(, "delayUpdateDays": )" + std::to_string(delayDays) +
         R"(, "rating": ["com.qev.sea", "com.qev.ollop", "com.qev.zoo", "com.qev.farm"],
            "isChildrens": [2, 2, 0, 2], "adsAlias": [1, 3], "adsContent": ["icons.example/sea.png", ""],
            "languages": ["English"], "localTitle": ["Hi"], "localMessage": ["Play"]})";
}

// Binary mode keeps the bytes as they are, so the result can be compared with the served text. A
// file that cannot be opened gives an empty string, which fails such a comparison instead of
// throwing.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An Android build with the priority plugin, its data server a loopback
// stand-in that serves the list.
class PopularityRatingTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fixed start date makes the delays in days exact; the tests move on from it with
    // AdvanceForTests.
    engine::Clock::SetNowForTests(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)));
    Application::SetPlatform(engine::RuntimePlatform::Android);
    Application::SetIdentifier(kSelf);
    Application::SetInternetReachability(Application::NetworkReachability::ReachableViaLocalAreaNetwork);
    plugin.dataPath = (data.path() / "plugin-list.json").string();
    plugin.Register();
    // The route is set before the server starts, and the address is read after that, when the
    // server is already listening.
    server.server().Get("/QEVData/AndroidPriorityGames.json",
                        [this](const httplib::Request&, httplib::Response& response) {
                          // Counted before the lock and the delay, so a request shows up in the
                          // count as soon as it arrives, even while its answer is held back.
                          ++requests;
                          std::lock_guard lock(mutex);
                          // The sleep holds the mutex, so a call to Answer in that time waits
                          // until the reply is written. Tests therefore set the answer before
                          // StartUp.
                          if (delay.count() > 0) std::this_thread::sleep_for(delay);
                          response.status = status;
                          response.set_content(body, "application/json");
                        });
    server.Start();
    ASSERT_TRUE(QEV::MakerServers::PointAllAt(server.url("")));
  }

  // Replaces code, text and delay together under the lock, so that a handler thread cannot send a
  // mixture of two answers. Leaving out the wait resets an earlier delay to zero.
  void Answer(int code, std::string text, std::chrono::milliseconds wait = {}) {
    std::lock_guard lock(mutex);
    status = code;
    body = std::move(text);
    delay = wait;
  }

  // One start-up of the popularity processing, run until it has finished
  // (or, for a list that cannot be read, until the download has ended).
  void StartUp() {
    // The flag is static and stays true from an earlier run; without the reset RunUntil would
    // return at once on the second StartUp of a test.
    PopularityRating::dataReady = false;
    const int before = requests.load();
    PopularityRating::InitDefault();
    // The log gathers lines over the whole test, so the failure exit looks for more lines than the
    // last run left behind. A download error is logged under "PopularityData" and does not end the
    // wait, since the local copy is still to be processed.
    testsupport::RunUntil([&] { return PopularityRating::dataReady || log.Count("PopularityRating") > errors; });
    errors = log.Count("PopularityRating");
    engine::World::RunFrames(2);
    made = requests.load() - before;
  }

  testsupport::TempDataDir data;
  engine::LogCapture log;
  testsupport::FakePriorityPlugin plugin;
  int errors = 0;
  // Requests made by the latest StartUp alone, whereas requests counts them over the whole test.
  int made = 0;
  std::mutex mutex;
  int status = 200;
  std::string body = List(7, 3);
  std::chrono::milliseconds delay{0};
  std::atomic<int> requests{0};
  // Declared last and so destroyed first, while the mutex, the body and the other fields its
  // handler uses still exist.
  testsupport::LoopbackServer server;
};

}  // namespace

// Follows one list all the way: the download, the local file, the plugin's steps in their order
// and the selection of children's games.
TEST_F(PopularityRatingTest, FirstRunDownloadsFeedsThePluginAFrameAStepAndBuildsTheChildrenSelection) {
  int heardVersion = -1;
  // Has to be registered before StartUp, which runs the initialization that calls it.
  PopularityRating::OnInitialize([&](const PopularityData& list, PopularityRating&) { heardVersion = list.version; });
  StartUp();
  ASSERT_TRUE(PopularityRating::dataReady);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(heardVersion, 7);
  EXPECT_EQ(plugin.languages, std::vector<std::string>{"English"});
  EXPECT_EQ(plugin.Steps(), (std::vector<std::string>{"setStoredDataVersion", "loadPopularityData", "setPriorityList",
                                                      "setInstalledApplication", "setPriorityPosition", "cancelNotify",
                                                      "callCheckAllApplications", "setNotificationStyle",
                                                      "setBrandName", "buildNotification"}));
  const int first = plugin.FrameOf("loadPopularityData");
  const char* order[] = {"setPriorityList", "setInstalledApplication", "setPriorityPosition", "cancelNotify",
                         "callCheckAllApplications", "setNotificationStyle", "setBrandName", "buildNotification"};
  // With loadPopularityData on frame f, setPriorityList must fall on f + 1 and buildNotification
  // on f + 8. Two steps on one frame or a skipped frame would break the equality.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(plugin.FrameOf(order[i]), first + i + 1) << order[i];
  EXPECT_EQ(plugin.storedVersion, 7);
  EXPECT_EQ(ReadFile(plugin.dataPath), List(7, 3));
  EXPECT_EQ(Prefs::GetInt(PopularityRating::delayDaysCheckDataPref), 3);

  // This game is second in the list with two cards: the chest's selection.
  EXPECT_TRUE(HomeChildrenAdsData::isChildrenGame());
  HomeChildrenAdsData::DataPtr selection = HomeChildrenAdsData::Load();
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->alias, (std::vector<std::string>{"com.qev.sea", "com.qev.zoo"}));
  EXPECT_EQ(selection->content, (std::vector<std::string>{"https://icons.example/sea.png", ""}));
  EXPECT_EQ(selection->countShow, 2);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(PopularityRatingTest, TheListIsFetchedAgainOnlyOnceItsDelayHasPassed) {
  StartUp();
  ASSERT_EQ(made, 1);
  // Forgets the steps of the first run, so that the check below sees those of the second.
  plugin.calls.clear();

  engine::Clock::AdvanceForTests(std::chrono::hours(24 * 2));
  StartUp();
  EXPECT_EQ(made, 0) << "within three days the local copy serves";
  EXPECT_TRUE(PopularityRating::dataReady);
  EXPECT_EQ(plugin.Steps(), std::vector<std::string>{}) << "the same version is not handed to the plugin again";

  // Two days and then 25 hours make 73 hours since the download, one hour past the delay of three
  // days.
  engine::Clock::AdvanceForTests(std::chrono::hours(24 * 1 + 1));
  Answer(200, List(8, 3));
  StartUp();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(plugin.storedVersion, 8);
}

TEST_F(PopularityRatingTest, BadAnswersKeepTheLocalCopy) {
  StartUp();
  ASSERT_EQ(plugin.storedVersion, 7);
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  // Both answers carry no list, and four days pass before each so that the delay of three days is
  // over and a request is really made.
  for (const Case& c : {Case{"server error", 500, "oops"}, Case{"empty", 200, ""}}) {
    SCOPED_TRACE(c.name);
    engine::Clock::AdvanceForTests(std::chrono::hours(24 * 4));
    Answer(c.status, c.body);
    plugin.calls.clear();
    StartUp();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(PopularityRating::dataReady) << "the local copy is processed";
    EXPECT_EQ(plugin.storedVersion, 7);
    EXPECT_EQ(ReadFile(plugin.dataPath), List(7, 3));
    EXPECT_EQ(plugin.Steps(), std::vector<std::string>{});
  }
  EXPECT_EQ(log.Count("PopularityData: data download error: "), 1) << "the 500, once; the empty answer is no error";

  engine::Clock::AdvanceForTests(std::chrono::hours(24 * 4));
  Answer(200, "<html>not a list</html>");
  StartUp();
  EXPECT_FALSE(PopularityRating::dataReady) << "a list that does not parse ends this run's processing";
  EXPECT_EQ(log.Count("PopularityRating"), 1);
  EXPECT_EQ(ReadFile(plugin.dataPath), List(7, 3));
}

TEST_F(PopularityRatingTest, ANumberBeyondItsFieldsRangeRefusesTheAnswerAndKeepsTheLocalCopy) {
  StartUp();
  ASSERT_EQ(plugin.storedVersion, 7);
  // Version 8 and delay 5 differ from the stored 7 and 3, so a refused answer that was partly
  // applied would show in the plugin's version or in the pref.
  const std::string good = List(8, 5);
  struct Case {
    const char* field;
    const char* from;
    const char* to;
  };
  // The values sit at or far beyond the limits: 2147483648 is one more than a 32-bit int holds,
  // 256 is one more than a byte holds, -1 lies below zero, and 18446744073709551615 is the largest
  // unsigned 64-bit number.
  const Case cases[] = {
      {"version", R"("version": 8)", R"("version": 1e300)"},
      {"version", R"("version": 8)", R"("version": 2147483648)"},
      {"delayUpdateDays", R"("delayUpdateDays": 5)", R"("delayUpdateDays": -1e300)"},
      {"isChildrens", R"("isChildrens": [2, 2, 0, 2])", R"("isChildrens": [2, 1e10, 0, 2])"},
      {"isChildrens", R"("isChildrens": [2, 2, 0, 2])", R"("isChildrens": [2, 256, 0, 2])"},
      {"isChildrens", R"("isChildrens": [2, 2, 0, 2])", R"("isChildrens": [2, -1, 0, 2])"},
      {"adsAlias", R"("adsAlias": [1, 3])", R"("adsAlias": [1, 18446744073709551615])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string bad = good;
    // The text in from must match List exactly: if find fails, replace throws for a position
    // outside the string.
    bad.replace(bad.find(c.from), std::string(c.from).size(), c.to);
    engine::Clock::AdvanceForTests(std::chrono::hours(24 * 4));
    Answer(200, bad);
    plugin.calls.clear();
    // Taken before the run, because the log keeps the refusals of the earlier cases; this case
    // must add exactly one.
    const int refused = log.Count("outside the range of its field");
    StartUp();
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(PopularityRating::dataReady);
    EXPECT_EQ(log.Count("outside the range of its field"), refused + 1);
    EXPECT_TRUE(log.Contains("'" + std::string(c.field) + "' holds"));
    EXPECT_EQ(plugin.Steps(), std::vector<std::string>{});
    EXPECT_EQ(plugin.storedVersion, 7);
    EXPECT_EQ(ReadFile(plugin.dataPath), List(7, 3));
    EXPECT_EQ(Prefs::GetInt(PopularityRating::delayDaysCheckDataPref), 3);
  }
  // A fraction in range reads as before.
  std::string fraction = good;
  // The 12 characters replaced are the key with its quotes, the colon, the space and the 8. The
  // version 8.5 is accepted and stored as 8.
  fraction.replace(fraction.find(R"("version": 8)"), 12, R"("version": 8.5)");
  engine::Clock::AdvanceForTests(std::chrono::hours(24 * 4));
  Answer(200, fraction);
  StartUp();
  EXPECT_TRUE(PopularityRating::dataReady);
  EXPECT_EQ(plugin.storedVersion, 8);
}

TEST_F(PopularityRatingTest, ASlowAnswerLetsTheFramesGoOn) {
  Answer(200, List(7, 3), std::chrono::milliseconds(400));
  // A download that blocked the main thread for the 400 ms would leave the frame count almost
  // unchanged.
  const int frame = engine::Time::frameCount();
  StartUp();
  EXPECT_TRUE(PopularityRating::dataReady);
  EXPECT_GT(engine::Time::frameCount() - frame, 20) << "frames ran while the answer was on its way";
}

TEST_F(PopularityRatingTest, WithoutNetworkTheBuiltInListServesWithoutARequest) {
  Application::SetInternetReachability(Application::NetworkReachability::NotReachable);
  StartUp();
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(PopularityRating::dataReady);
  EXPECT_FALSE(Prefs::HasKey(PopularityRating::dataNextCheckDatePref)) << "the next start tries again";
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(PopularityRatingTest, AGameMissingFromTheListBuildsNoNotifications) {
  plugin.positionInList = PopularityRating::NOT_EXIST_IN_LIST;
  // The list also leaves out the delay and the texts, and is still processed: dataReady becomes
  // true. The steps stop after setPriorityList, as the plugin reports that the game has no
  // position.
  Answer(200, R"({"version": 3, "rating": ["com.qev.sea"], "isChildrens": [2], "adsAlias": [1]})");
  StartUp();
  ASSERT_TRUE(PopularityRating::dataReady);
  EXPECT_EQ(plugin.Steps(), (std::vector<std::string>{"setStoredDataVersion", "loadPopularityData", "setPriorityList"}));
  EXPECT_FALSE(HomeChildrenAdsData::isChildrenGame());
}

TEST_F(PopularityRatingTest, WithoutThePluginEveryStepIsSkipped) {
  // A class of that name without a constructor gives no instance.
  engine::android::JavaRegistry::Register("com.zavedivaza.priorityapp.Priority");
  StartUp();
  // Once a run, for the instance and the language it could not be told alike.
  EXPECT_EQ(log.Count("PopularityData: com.zavedivaza.priorityapp.Priority class not found!"), 1);
  EXPECT_TRUE(PopularityRating::dataReady);
  EXPECT_TRUE(HomeChildrenAdsData::isChildrenGame()) << "the selection is still built from the list";
}

// Does without the fixture, so no plugin class is registered and no server runs; the unreachable
// network keeps the start from needing one. The start, the language event and Builder may each
// look for the class, yet one log line is allowed.
TEST(PopularityRatingWithoutPlugin, AStartWithoutThePluginSaysSoOnce) {
  testsupport::TempDataDir data;
  engine::LogCapture log;
  Application::SetPlatform(engine::RuntimePlatform::Android);
  Application::SetIdentifier(kSelf);
  Application::SetInternetReachability(Application::NetworkReachability::NotReachable);
  PopularityRating::InitDefault();
  engine::World::RunFrames(5);
  // The game's language loads, and the developer panel makes a rating object.
  QEV::LocalizationManager::OnLanguageLoaded().Invoke(QEV::Language::Russian);
  EXPECT_TRUE(PopularityRating::Builder());
  EXPECT_EQ(log.Count("class not found"), 1);
  EXPECT_TRUE(PopularityRating::dataReady) << "the built-in list still serves";
}

TEST_F(PopularityRatingTest, OnlyAndroidAndTheDesktopEditorsHaveARatingObject) {
  EXPECT_TRUE(PopularityRating::Builder());
  Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_FALSE(PopularityRating::Builder());
  Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(PopularityRating::Builder());
  // The same desktop platforms give no object in a player; the editor flag makes the difference.
  // The address checked below keeps its Android file name under WindowsPlayer too.
  Application::SetIsEditor(true);
  Application::SetPlatform(engine::RuntimePlatform::WindowsPlayer);
  EXPECT_TRUE(PopularityRating::Builder());
  EXPECT_EQ(PopularityRating::dataFileServerURL(), server.url("/QEVData/AndroidPriorityGames.json"));
}
