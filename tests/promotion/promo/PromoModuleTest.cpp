// The promo set against a loopback stand-in of the promotion server: the
// signed request, the cache and its pace, bad answers, the five tries, the
// weighted order and the icons.
#include "promotion/promo/PromoModule.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture2D.h"
#include "foundation/android/FakePlugin.h"
#include "foundation/android/NativeUtils.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/store/MakerServers.h"
#include "foundation/store/Texture2DUtils.h"
#include "foundation/utils/Utils.h"
#include "promotion/promo/ServiceUtils.h"
#include "support/LargePng.h"
#include "support/LoopbackServer.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::Prefs;
using engine::World;
using PromoPlugin::PromoData;
using PromoPlugin::PromoItem;
using PromoPlugin::PromoItemPtr;
using PromoPlugin::PromoModule;

// Sixty frames make a second of game time, so the frame counts below convert directly: 30 * 60
// frames are 30 seconds.
constexpr float kFrame = 1.0f / 60.0f;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A real 4x4 PNG, so that an icon can go through decoding; the tests recognize it by its width of
// 4.
std::string PngBytes() {
  const std::vector<uint8_t> png =
      QEV::Texture2DUtils::EncodeToPNG(engine::Texture2D::CreateFlat(4, 4, {200, 40, 40, 255}));
  return {png.begin(), png.end()};
}

// Holds the loopback server and what it should answer. Tests fill in answer, status, redirect or
// hugeIcon, start the routine and step the frames until a log line, a pref or the package
// announcement shows that it is done.
class PromoModuleTest : public testing::Test {
 protected:
  void SetUp() override {
    // The pace of downloads is measured in days on this clock, which moves when a test advances
    // it.
    engine::Clock::SetNowForTests(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)));
    Application::SetIdentifier("com.qev.ollop");
    server.server().Get("/Scr/getpromosetjson.php", [this](const httplib::Request& request,
                                                             httplib::Response& response) {
      std::lock_guard guard(mutex);
      ++setRequests;
      // The bars are put in here to make one comparable string; they are no part of the request or
      // of the text that is hashed.
      query = request.get_param_value("bundle") + "|" + request.get_param_value("platform") + "|" +
              request.get_param_value("locale") + "|" + request.get_param_value("hash");
      // A redirect, when set, takes the place of the status and the answer.
      if (!redirect.empty()) return response.set_redirect(redirect);
      response.status = status;
      response.set_content(answer, "application/json");
    });
    // The captured name without .png is what iconRequests records, so /icons/bus.png is noted as
    // "bus".
    server.server().Get(R"(/icons/(\w+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard guard(mutex);
      iconRequests.push_back(request.matches[1]);
      response.set_content(request.matches[1] == "huge" ? hugeIcon : icon, "image/png");
    });
    server.Start();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with the
    // servers' addresses unchanged.
    ASSERT_TRUE(QEV::MakerServers::PointAllAt(server.url("")));
  }

  // Builds an answer in the server's format. The icon's name is the last part of the alias:
  // com.qev.bus gives /icons/bus.png. An alias without a dot is used whole, since npos + 1 wraps
  // round to 0.
  std::string Set(const std::vector<std::pair<std::string, float>>& games) {
    std::string items;
    for (const auto& [alias, weight] : games) {
      if (!items.empty()) items += ",";
      // The stream writes a weight of 1 as 1, where std::to_string would write 1.000000.
      std::ostringstream w;
      w << weight;
      items += R"({"app_alias":")" + alias + R"(","app_weight":)" + w.str() + R"(,"icon_url":")" +
               server.url("/icons/" + alias.substr(alias.rfind('.') + 1) + ".png") + "\"}";
    }
    return R"({"promo_set":[)" + items + "]}";
  }

  // Frames until the package is announced (or ten simulated minutes pass).
  bool RunUntilPackage() {
    // Set back to zero so that an earlier announcement does not end the wait at once. The listener
    // added here is not removed, so after a second call one announcement may count more than once;
    // the result is therefore tested for more than zero.
    packages = 0;
    PromoModule::OnPackageReceived().Add([this] { ++packages; });
    for (int i = 0; i < 36000 && packages == 0; ++i) Step();
    return packages > 0;
  }

  // One frame; the loopback server answers on its own threads meanwhile.
  void Step() {
    World::Step(kFrame);
    // Game time runs much faster than real time. The pause gives the server's threads real time to
    // answer: 5000 steps take at least one second, while some 83 seconds pass in the game.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }

  fs::path CacheFile() const { return fs::path(PromoModule::GetExternalPath()) / PromoModule::promo_data_file; }

  // Keeps the order of the items, which matters where the drawn order is compared.
  std::vector<std::string> Aliases(const std::vector<PromoItemPtr>& items) {
    std::vector<std::string> out;
    for (const PromoItemPtr& item : items) out.push_back(item->app_alias);
    return out;
  }

  testsupport::TempDataDir data;
  engine::LogCapture log;
  std::mutex mutex;
  // Atomic because the tests read it between frames without taking the mutex that the handler
  // holds.
  std::atomic<int> setRequests{0};
  std::vector<std::string> iconRequests;
  std::string query;
  std::string answer;
  std::string icon = PngBytes();
  std::string hugeIcon;
  // Empty means an ordinary answer with status and answer.
  std::string redirect;
  int status = 200;
  int packages = 0;
  // Last, so it is destroyed first: its handler threads read the fields above.
  testsupport::LoopbackServer server;
};

// Covers the whole life of a set: the old cache is dropped, a new set is downloaded with its
// icons, a later start uses the cache, and a start after the period asks again.
TEST_F(PromoModuleTest, AnUpgradeFromFormat16DownloadsSignedCachesAndLoadsTheIcons) {
  Prefs::SetInt(PromoModule::promo_version_pref, 16);
  // Records a download made just now. The three-day pace alone would then hold back a request, so
  // the one that follows is due to the change of format.
  QEV::Utils::SetCurrentTimeToPref(PromoModule::last_promo_upd);
  fs::create_directories(PromoModule::GetExternalPath());
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // StaticAwake looks at it.
  std::ofstream(CacheFile()) << R"({"promo_set":[{"app_alias":"com.qev.old","app_weight":1,"icon_url":""}]})";
  answer = Set({{"com.qev.bus", 1}, {"com.qev.farm", 2}});

  PromoModule::StaticAwake();
  EXPECT_FALSE(fs::exists(CacheFile())) << "the old format's cache is gone";
  EXPECT_EQ(Prefs::GetInt(PromoModule::promo_version_pref), 17);
  ASSERT_TRUE(RunUntilPackage());

  const std::string salt = QEV::MakerServers::Salt("promoSet");
  EXPECT_EQ(salt.size(), 9u);
  // The hash covers bundle, platform, locale and salt joined without separators, in this order;
  // changing the order or adding a separator changes the signature.
  EXPECT_EQ(query, "com.qev.ollop|0|English|" + QEV::Utils::Md5Sum("com.qev.ollop0English" + salt));
  EXPECT_EQ(log.Count(salt), 0) << "the salt is never logged";
  EXPECT_EQ(ReadFile(CacheFile()), answer);
  EXPECT_TRUE(QEV::Utils::HasTimePassed(PromoModule::last_promo_upd, -1, false));
  const std::vector<PromoItemPtr> items = PromoModule::GetPromoItems();
  ASSERT_EQ(items.size(), 2u);
  for (const PromoItemPtr& item : items) {
    ASSERT_TRUE(item->icon_sprite) << item->ToString();
    EXPECT_EQ(item->icon_sprite->texture()->width(), 4);
    EXPECT_TRUE(fs::exists(fs::path(PromoModule::GetExternalPath()) / (item->app_alias + ".png")));
  }

  // A later start within three days reads the cache and asks nothing.
  PromoModule::promo_set.clear();
  PromoModule::StaticAwake();
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(setRequests.load(), 1);
  EXPECT_EQ(PromoModule::GetPromoItems().size(), 2u) << "the cached set with its cached icons";
  EXPECT_EQ(iconRequests.size(), 2u);

  // Three days later it asks again.
  engine::Clock::AdvanceForTests(std::chrono::hours(24 * 3 + 1));
  PromoModule::StaticAwake();
  for (int i = 0; i < 5000 && setRequests.load() < 2; ++i) Step();
  EXPECT_EQ(setRequests.load(), 2);
}

TEST_F(PromoModuleTest, AnAnswerThatDoesNotParseKeepsTheCachedSetButCountsAsThePeriodsDownload) {
  answer = Set({{"com.qev.bus", 1}});
  PromoModule::StaticAwake();
  ASSERT_TRUE(RunUntilPackage());
  const std::string good = ReadFile(CacheFile());

  // Three ways to fail: text that is no JSON, a promo_set of the wrong type, and a well-formed
  // item whose weight is outside the range of its field.
  for (const std::string bad : {"<html>busy</html>", R"({"promo_set": 7})",
                                 R"({"promo_set": [{"app_alias": "com.qev.farm", "app_weight": 1e300}]})"}) {
    engine::Clock::AdvanceForTests(std::chrono::hours(24 * 4));
    answer = bad;
    const int failures = log.Count("ParsePromoSet failed:");
    QEV::RoutineHandler::Start(PromoModule::ReceivePromoSet());
    // No package is announced for a bad answer, so the wait ends on the new log line instead.
    for (int i = 0; i < 5000 && log.Count("ParsePromoSet failed:") == failures; ++i) {
      World::Step(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(ReadFile(CacheFile()), good) << bad;
    // The clock has moved four days since the previous record, so this can hold only if the failed
    // parse wrote a new time.
    EXPECT_FALSE(QEV::Utils::HasTimePassed(PromoModule::last_promo_upd, 3)) << "the pace is recorded: " << bad;
    EXPECT_EQ(Aliases(PromoModule::promo_set), std::vector<std::string>{"com.qev.bus"}) << bad;
  }
  EXPECT_EQ(log.Count("PromoModule ► ParsePromoSet failed:"), 3);
  EXPECT_EQ(log.Count("'app_weight' holds 1e+300, outside the range of its field"), 1);
}

// Checks the number of tries, the gap between them and that the failures end in one log line, with
// nothing recorded as downloaded.
TEST_F(PromoModuleTest, AFailingServerIsAskedFiveTimesThirtySecondsApartAndLoggedOnce) {
  status = 500;
  std::vector<int> requestFrames;
  QEV::RoutineHandler::Start(PromoModule::ReceivePromoSet());
  int seen = 0;
  // 200 seconds of game time. Five requests need four waits, about 120 seconds, so a sixth would
  // come at about 150 seconds and still be seen.
  for (int i = 0; i < 200 * 60; ++i) {
    World::Step(kFrame);
    // Around each request the frames wait for the network, so that a request
    // is seen, and its failure read, on the frame it happens.
    const int sinceLast = requestFrames.empty() ? i : engine::Time::frameCount() - requestFrames.back();
    // True for the first frames after a request and for frames 1796 to 1809, around the next one.
    // The pause of 20 ms is limited to these; on all 12000 frames it would take four minutes.
    const bool nearRequest = sinceLast < 5 || (sinceLast > 30 * 60 - 5 && sinceLast < 30 * 60 + 10);
    if (nearRequest) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (setRequests.load() > seen) {
      seen = setRequests.load();
      requestFrames.push_back(engine::Time::frameCount());
    }
  }
  EXPECT_EQ(setRequests.load(), PromoModule::max_retry_efforts);
  ASSERT_EQ(requestFrames.size(), 5u);
  // The failure is read on the frame after its request, and the wait of
  // 30 s of game time starts there. The answers travel over a real socket,
  // so under load a request may be seen a frame late: the gap is 1801
  // frames, give or take that frame.
  for (size_t i = 1; i < requestFrames.size(); ++i) {
    EXPECT_GE(requestFrames[i] - requestFrames[i - 1], 30 * 60) << i;
    EXPECT_LE(requestFrames[i] - requestFrames[i - 1], 30 * 60 + 2) << i;
  }
  EXPECT_EQ(log.Count("Receive PromoSet from QEV server failed"), 1);
  // The failure is expected and logged, but it must not be at a level that Problems reports.
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
  EXPECT_FALSE(fs::exists(CacheFile()));
  EXPECT_TRUE(QEV::Utils::HasTimePassed(PromoModule::last_promo_upd, 3)) << "no download was recorded";
}

TEST_F(PromoModuleTest, OnlyPositiveWeightsAreDrawnAndEachOnce) {
  // Weights of 0 or less never come; a negative weight does not shrink the
  // others' total.
  auto item = [](const std::string& alias, float weight) {
    auto made = std::make_shared<PromoItem>();
    made->app_alias = alias;
    made->app_weight = weight;
    return made;
  };
  int busFirst = 0;
  for (int round = 0; round < 400; ++round) {
    // InitPromoSet queues the items for their icons, and no frame runs in this loop to empty the
    // queue.
    PromoModule::queue_load_icons.clear();
    PromoModule::InitPromoSet({item("com.qev.bus", 1), item("com.qev.farm", 1), item("com.qev.zero", 0),
                               item("com.qev.minus", -2)});
    const std::vector<std::string> order = Aliases(PromoModule::promo_set);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(order[0], order[1]);
    busFirst += order[0] == "com.qev.bus";
  }
  // With two equal weights the bus should lead in half the rounds. Over 400 rounds the standard
  // deviation is 0.025, so the tolerance of 0.1 is four times that and a chance failure is very
  // rare.
  EXPECT_NEAR(busFirst / 400.0, 0.5, 0.1);
}

TEST_F(PromoModuleTest, AnAnswerAtTheSizeCapKeepsTheFirstItemsAndTheIconWalkTakesAFewAFrame) {
  // 1 MiB of small items without icons: the set keeps the first games of
  // the answer, in a drawn order; the cache keeps the answer.
  std::string items;
  size_t count = 0;
  // Stopping 64 bytes short leaves room for the item that passes the limit, about 23 bytes, and
  // the 16 bytes of the wrapping object.
  while (items.size() < PromoModule::max_promo_set_bytes - 64) {
    items += (count ? "," : "") + std::string(R"({"app_alias":"g)") + std::to_string(count) + R"("})";
    ++count;
  }
  answer = R"({"promo_set":[)" + items + "]}";
  ASSERT_LE(answer.size(), PromoModule::max_promo_set_bytes);
  ASSERT_GT(count, 40000u);
  QEV::RoutineHandler::Start(PromoModule::ReceivePromoSet());
  ASSERT_TRUE(RunUntilPackage());
  EXPECT_EQ(PromoModule::promo_set.size(), PromoModule::max_promo_items);
  std::vector<std::string> kept = Aliases(PromoModule::promo_set);
  // The set is in drawn order, so both lists are sorted before they are compared. The sort is by
  // text, which puts g10 before g2, the same on both sides.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> first;
  for (int i = 0; i < 100; ++i) first.push_back("g" + std::to_string(i));
  std::sort(first.begin(), first.end());
  EXPECT_EQ(kept, first);
  EXPECT_TRUE(log.Contains("PromoModule ► the set lists " + std::to_string(count) + " games; the first 100 are kept"));
  EXPECT_EQ(ReadFile(CacheFile()), answer);

  // The walk over those 100 items, none with an icon: eight looks into the
  // icon cache a frame, so the package comes on the twelfth frame.
  PromoModule::promo_set.clear();
  // The listener that RunUntilPackage added above is still in place and counts the announcement of
  // this walk.
  packages = 0;
  PromoModule::InitPromoSet(PromoData::Parse(answer, PromoModule::max_promo_items)->promo_set);
  ASSERT_EQ(PromoModule::queue_load_icons.size(), 100u);
  int frames = 0;
  while (packages == 0 && frames < 100) {
    World::Step(kFrame);
    ++frames;
  }
  // Integer division: 99 / 8 gives 12, not the 13 that rounding up 100 / 8 would give.
  EXPECT_EQ(frames, (100 - 1) / PromoModule::max_icon_checks_per_frame);
  EXPECT_TRUE(PromoModule::queue_load_icons.empty());

  // The next start reads the same answer from the cache, with the same cap.
  Prefs::SetInt(PromoModule::promo_version_pref, PromoModule::promo_version);
  PromoModule::promo_set.clear();
  PromoModule::StaticAwake();
  // (Read off the frames: the frames go on meanwhile.)
  for (int i = 0; i < 5000 && PromoModule::promo_set.empty(); ++i) Step();
  EXPECT_EQ(PromoModule::promo_set.size(), PromoModule::max_promo_items);
  EXPECT_EQ(setRequests.load(), 1);
}

TEST_F(PromoModuleTest, AnIconThatStatesMoreThanAnIconsSizeIsRefusedUndecoded) {
  // The image states 8192 pixels a side, eight times the limit. Both icons are requested, but the
  // game with the large one is left out of the package and gets no file, while the other game is
  // kept.
  hugeIcon = testsupport::LargePng(8192);
  answer = Set({{"com.qev.huge", 1}, {"com.qev.bus", 1}});
  QEV::RoutineHandler::Start(PromoModule::ReceivePromoSet());
  ASSERT_TRUE(RunUntilPackage());
  EXPECT_EQ(iconRequests.size(), 2u);
  EXPECT_EQ(Aliases(PromoModule::GetPromoItems()), std::vector<std::string>{"com.qev.bus"});
  EXPECT_FALSE(fs::exists(fs::path(PromoModule::GetExternalPath()) / "com.qev.huge.png"));
  EXPECT_TRUE(log.Contains("the icon of com.qev.huge states 8192x8192 pixels, more than 1024x1024"));
}

TEST_F(PromoModuleTest, ARedirectOffTheAcceptedOriginIsNotFollowed) {
  // Declared before the second server, so it outlives the handler that counts into it.
  std::atomic<int> elsewhere{0};
  testsupport::LoopbackServer other;
  other.server().Get("/Scr/getpromosetjson.php", [&](const httplib::Request&, httplib::Response& response) {
    ++elsewhere;
    response.set_content(R"({"promo_set":[{"app_alias":"com.qev.elsewhere"}]})", "application/json");
  });
  other.Start();
  {
    std::lock_guard guard(mutex);
    // The target is a loopback server as well, so being local is not enough for a redirect; it has
    // to stay on the accepted origin.
    redirect = other.url("/Scr/getpromosetjson.php");
  }
  QEV::RoutineHandler::Start(PromoModule::ReceivePromoSet());
  for (int i = 0; i < 5000 && !log.Contains("leaves the origin"); ++i) Step();
  EXPECT_TRUE(log.Contains("Receive PromoSet from QEV server failed: the redirect to " + redirect +
                           " leaves the origin"));
  EXPECT_EQ(elsewhere.load(), 0);
  EXPECT_TRUE(PromoModule::promo_set.empty());
  EXPECT_FALSE(fs::exists(CacheFile()));
}

TEST_F(PromoModuleTest, OnAndroidWithoutTheUtilityPluginTheCachedSetIsStillRefreshed) {
  // No plugin tells which games are installed: none are left out.
  Application::SetPlatform(engine::RuntimePlatform::Android);
  // The current version keeps the cached set from being dropped as an old format. No download time
  // is recorded, so a request is due.
  Prefs::SetInt(PromoModule::promo_version_pref, PromoModule::promo_version);
  fs::create_directories(PromoModule::GetExternalPath());
  std::ofstream(CacheFile()) << Set({{"com.qev.old", 1}});
  answer = Set({{"com.qev.bus", 1}});
  PromoModule::StaticAwake();
  // The cached com.qev.old may be in the set first, so the wait is for the new alias and not just
  // for a set that is not empty.
  for (int i = 0; i < 5000 && Aliases(PromoModule::promo_set) != std::vector<std::string>{"com.qev.bus"}; ++i) Step();
  EXPECT_EQ(setRequests.load(), 1);
  EXPECT_EQ(Aliases(PromoModule::promo_set), std::vector<std::string>{"com.qev.bus"});
  EXPECT_EQ(ReadFile(CacheFile()), answer);
  EXPECT_EQ(log.Count("FilterInstalledApps: no filter, the plugin failed: "), 1);
}

TEST_F(PromoModuleTest, WhenEveryListedGameIsInstalledTheSetStaysAsItWas) {
  Application::SetPlatform(engine::RuntimePlatform::Android);
  fakes::FakePlugin plugin(QEV::NativeUtils::kNativeClass);
  // The plugin answers with the positions of the installed games in the list it was given. An
  // empty answer means that none is installed, so the game stays.
  plugin.Answer("filterInstalledApps", fakes::Value(std::vector<int32_t>{}));
  answer = Set({{"com.qev.bus", 1}});
  QEV::RoutineHandler::Start(PromoModule::ReceivePromoSet());
  ASSERT_TRUE(RunUntilPackage());
  EXPECT_EQ(PromoModule::GetPromoItems().size(), 1u);

  // Positions 0 and 1 are both games of the next answer, which leaves nothing to show.
  plugin.Answer("filterInstalledApps", fakes::Value(std::vector<int32_t>{0, 1}));
  answer = Set({{"com.qev.farm", 1}, {"com.qev.zoo", 1}});
  // Moves the clock so that the new download time differs from the stored one; with an equal time
  // the loop below could not tell that the answer had been handled.
  engine::Clock::AdvanceForTests(std::chrono::hours(1));
  QEV::RoutineHandler::Start(PromoModule::ReceivePromoSet());
  const std::string before = Prefs::GetString(PromoModule::last_promo_upd);
  // No package comes when every game is filtered out, so the recorded time is the sign that the
  // routine is done.
  for (int i = 0; i < 5000 && Prefs::GetString(PromoModule::last_promo_upd) == before; ++i) {
    World::Step(kFrame);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_EQ(setRequests.load(), 2);
  EXPECT_EQ(Aliases(PromoModule::promo_set), std::vector<std::string>{"com.qev.bus"});
  EXPECT_TRUE(PromoModule::queue_load_icons.empty()) << "no icon routine started";
  EXPECT_EQ(iconRequests.size(), 1u);
}

TEST_F(PromoModuleTest, TenCachedIconsMakeAPackageAndUnsafeAddressesOrNamesAreNeitherFetchedNorCached) {
  std::vector<PromoItemPtr> items;
  for (int i = 0; i < 15; ++i) {
    auto item = std::make_shared<PromoItem>();
    item->app_alias = "com.qev.game" + std::to_string(i);
    // Puts an icon into the cache under the alias beforehand, so the walk finds it without a
    // request.
    QEV::Texture2DUtils::CacheLikeIconFor(item->app_alias, engine::Texture2D::CreateFlat(2, 2, {1, 2, 3, 255}));
    items.push_back(item);
  }
  PromoModule::InitPromoSet(items);
  ASSERT_TRUE(RunUntilPackage());
  // The package is complete at ten icons, while the set itself keeps all 15 games. The items have
  // no weight set and are still drawn, so the default weight is positive.
  EXPECT_EQ(PromoModule::GetPromoItems().size(), 10u);
  EXPECT_EQ(PromoModule::promo_set.size(), 15u);
  EXPECT_TRUE(iconRequests.empty());

  // A server alias that is no file name, and addresses that are not https
  // (nor the accepted loopback origin).
  auto item = [&](const std::string& alias, const std::string& url) {
    auto made = std::make_shared<PromoItem>();
    made->app_alias = alias;
    made->icon_url = url;
    return made;
  };
  // The first item has an accepted address but an alias that would lead out of the cache folder;
  // the other two have plain names but addresses that are refused. This tests the two checks
  // apart.
  PromoModule::InitPromoSet({item("../escape", server.url("/icons/escape.png")),
                             item("com.qev.ftp", "ftp://127.0.0.1/icons/ftp.png"),
                             item("com.qev.plain", "http://example.invalid/icons/plain.png")});
  ASSERT_TRUE(RunUntilPackage());
  EXPECT_EQ(iconRequests, std::vector<std::string>{"escape"}) << "only the loopback address is fetched";
  EXPECT_FALSE(fs::exists(fs::path(PromoModule::GetExternalPath()).parent_path().parent_path() / "escape.png"));
  // Looks for the name in any form, so an icon stored in the folder under a changed alias would
  // fail as well.
  for (const auto& entry : fs::directory_iterator(PromoModule::GetExternalPath()))
    EXPECT_EQ(entry.path().filename().string().find("escape"), std::string::npos) << entry.path();
}

}  // namespace
