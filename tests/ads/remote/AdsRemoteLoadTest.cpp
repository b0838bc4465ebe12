// Loading the provider order over real HTTP from a loopback stand-in of the
// promotion server that checks the signature: the fresh and the stale cache,
// retries every 300 s of game time, and the offline game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/core/AdsSettings.h"
#include "ads/core/AdsSettingsData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "foundation/store/MakerServers.h"
#include "foundation/utils/Utils.h"
#include "support/LoopbackServer.h"
#include "support/TempDataDir.h"

namespace adsremotetest {
namespace {

using engine::Application;
using QEV::MakerServers;
using QEV::ADS::AdsSettings;
using QEV::ADS::AdsSettingsData;

constexpr const char* kAlias = "com.qev.ollop";
constexpr const char* kOrder =
    R"({"providers": [{"net": "AdMob"}, {"net": "Kidoz", "settings": "k"}], "Banner": [1, 0], "Interstitial": [0],
        "Rewarded": [0]})";

struct Reply {
  int status;
  std::string body;
};

class AdsRemoteLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetIsEditor(false);
    Application::SetPlatform(engine::RuntimePlatform::Android);
    Application::SetIdentifier(kAlias);
    engine::Clock::SetNowForTests(std::chrono::system_clock::now());
    built_in = std::make_shared<AdsSettingsData>();
    ASSERT_TRUE(built_in->OverwriteFromJson(R"({"providers": [{"net": "AdMob", "settings": "built-in"}],
        "Banner": [0], "Interstitial": [0], "Rewarded": [0], "interstitial_delay": 40, "debugMode": true})"));
    AdsSettings::SetSettings(built_in);
    expected_hash = QEV::Utils::Md5Sum(std::string(kAlias) + "0" + MakerServers::Salt("adsOrder"));
    server.server().Get("/Scr/cas.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      targets.push_back(req.target);
      if (req.get_param_value("hash") != expected_hash || req.get_param_value("bundle") != kAlias) {
        res.status = 403;
        return;
      }
      const Reply reply = replies.empty() ? Reply{500, ""} : replies.front();
      if (replies.size() > 1) replies.erase(replies.begin());
      res.status = reply.status;
      res.set_content(reply.body, "application/json");
    });
    server.Start();
    ASSERT_TRUE(MakerServers::PointAllAt("http://127.0.0.1:" + std::to_string(server.port())));
  }

  void Answer(std::vector<Reply> answers) {
    std::lock_guard lock(mutex);
    replies = std::move(answers);
  }
  int Requests() {
    std::lock_guard lock(mutex);
    return static_cast<int>(targets.size());
  }
  void Load() {
    AdsSettings::Load([this](const std::shared_ptr<AdsSettingsData>& data) {
      handed.push_back(data);
      handed_at.push_back(engine::Time::timeAsDouble());
    });
  }
  // Frames until the condition holds, giving the transfers real time.
  bool RunUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine::World::RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  // Waits real time for a request that may still be on its way.
  int RequestsAfterSettling() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return Requests();
  }
  // Game time up to just before `seconds` after `since`, in big steps first.
  void RunTo(double since, double seconds) {
    while (engine::Time::timeAsDouble() + 1.0 < since + seconds) engine::World::RunFrames(30, 1.0f / 30.0f);
    while (engine::Time::timeAsDouble() + 1.0 / 60.0 < since + seconds - 1e-6) engine::World::RunFrames(1);
  }
  // The next attempt comes on the frame that completes 300 s of game time
  // after `since`, not a frame before; gives the frame's time.
  double NextAttemptAfter(double since, const std::function<int()>& attempts) {
    const int before = attempts();
    RunTo(since, 300.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(attempts(), before);
    engine::World::RunFrames(1);
    const double at = engine::Time::timeAsDouble();
    EXPECT_TRUE(engine::Time::Reached(at, since + 300.0));
    EXPECT_TRUE(RunUntil([&] { return attempts() > before; }, 60));
    return at;
  }
  int ProblemsOf(const std::string& text) {
    int n = 0;
    for (const auto& entry : log.Problems()) n += entry.message.find(text) != std::string::npos;
    return n;
  }
  void WriteCache(const std::string& text, std::chrono::minutes age) {
    std::filesystem::create_directories(Application::temporaryCachePath());
    std::ofstream(AdsSettings::RemoteCachePath()) << text;
    engine::Clock::AdvanceForTests(-age);
    QEV::Utils::SetCurrentTimeToPref(AdsSettings::time_stamp_remote_update_prefs);
    engine::Clock::AdvanceForTests(age);
  }
  static std::string Ids(const AdsSettingsData& data) {
    std::string ids;
    for (const auto& entry : *data.providers) ids += (ids.empty() ? "" : ",") + entry->identifier();
    return ids;
  }

  testsupport::TempDataDir dir;
  engine::LogCapture log;
  std::shared_ptr<AdsSettingsData> built_in;
  std::string expected_hash;
  std::vector<std::shared_ptr<AdsSettingsData>> handed;
  std::vector<double> handed_at;
  std::mutex mutex;
  std::vector<Reply> replies;
  std::vector<std::string> targets;
  testsupport::LoopbackServer server;
};

TEST_F(AdsRemoteLoadTest, ADownloadedOrderIsMergedMadeCurrentCachedAndStamped) {
  Answer({{200, std::string("\n  ") + kOrder + "  \n"}});
  Load();
  EXPECT_TRUE(handed.empty());
  ASSERT_TRUE(RunUntil([&] { return !handed.empty(); }));
  {
    std::lock_guard lock(mutex);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], "/Scr/cas.php?platform=0&bundle=com.qev.ollop&hash=" + expected_hash + "&lang=English");
  }
  const auto& order = *handed[0];
  EXPECT_EQ(AdsSettings::settings(), handed[0]);
  EXPECT_EQ(Ids(order), "AdMob,Kidoz");
  EXPECT_EQ(order.providers->at(0)->settings, "built-in");
  EXPECT_EQ(order.Banner, (std::vector<int>{1, 0}));
  EXPECT_FLOAT_EQ(order.interstitial_delay, 40.0f);
  EXPECT_TRUE(log.Contains("AdsRemoteSettings loaded new version"));
  EXPECT_TRUE(engine::Prefs::HasKey(AdsSettings::time_stamp_remote_update_prefs));

  // The answer, trimmed, is cached on the next frame.
  engine::World::RunFrames(1);
  std::ifstream cache(AdsSettings::RemoteCachePath());
  std::stringstream cached;
  cached << cache.rdbuf();
  EXPECT_EQ(cached.str(), kOrder);

  // Done for good: nothing more is asked or handed.
  RunTo(handed_at[0], 301.0);
  EXPECT_EQ(RequestsAfterSettling(), 1);
  EXPECT_EQ(handed.size(), 1u);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(AdsRemoteLoadTest, ACacheYoungerThanAnHourIsUsedWithoutAsking) {
  WriteCache(kOrder, std::chrono::minutes(30));
  Load();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(Ids(*handed[0]), "AdMob,Kidoz");
  EXPECT_EQ(AdsSettings::settings(), handed[0]);
  EXPECT_TRUE(log.Contains("AdsRemoteSettings loaded from cache"));
  engine::World::RunFrames(120);
  EXPECT_EQ(RequestsAfterSettling(), 0);
}

TEST_F(AdsRemoteLoadTest, AnOlderCacheServesOnlyAfterTheFirstDownloadFailed) {
  WriteCache(kOrder, std::chrono::minutes(120));
  Answer({{500, ""}});
  Load();
  EXPECT_TRUE(handed.empty());
  ASSERT_TRUE(RunUntil([&] { return !handed.empty(); }));
  EXPECT_EQ(Requests(), 1);
  EXPECT_EQ(Ids(*handed[0]), "AdMob,Kidoz");
  EXPECT_TRUE(log.Contains("AdsRemoteSettings load failed with error: "));
  EXPECT_TRUE(log.Contains("|Core:500"));
  EXPECT_TRUE(log.Contains("AdsRemoteSettings loaded from cache"));
  // The cache ends the routine.
  RunTo(handed_at[0], 301.0);
  EXPECT_EQ(RequestsAfterSettling(), 1);
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(AdsRemoteLoadTest, FailuresRetryEveryFiveMinutesOfGameTimeSayItOnceAndABrokenAnswerLeavesNothingBehind) {
  // A broken answer whose other keys would have stuck to a reused record.
  Answer({{500, ""}, {200, R"({"interstitial_delay": 5, "providers": "AdMob"})"}, {200, kOrder}});
  Load();
  ASSERT_TRUE(RunUntil([&] { return !handed.empty(); }));
  // Meanwhile the built-in order.
  EXPECT_EQ(handed[0], built_in);
  EXPECT_EQ(Requests(), 1);

  const auto requests = [this] { return Requests(); };
  const double second = NextAttemptAfter(handed_at[0], requests);
  ASSERT_TRUE(RunUntil([&] { return log.Count("without a provider order") == 1; }));
  EXPECT_EQ(handed.size(), 1u);

  // The third, 300 s after the second, succeeds and hands the order once more.
  NextAttemptAfter(second, requests);
  ASSERT_TRUE(RunUntil([&] { return handed.size() == 2; }));
  EXPECT_EQ(Requests(), 3);
  EXPECT_EQ(Ids(*handed[1]), "AdMob,Kidoz");
  // Not the 5 s of the broken answer: each answer is read into a fresh record.
  EXPECT_FLOAT_EQ(handed[1]->interstitial_delay, 40.0f);
  // One error line of the routine for the whole outage.
  EXPECT_EQ(ProblemsOf("AdsRemoteSettings"), 1);
}

TEST_F(AdsRemoteLoadTest, OfflineTheGameGoesOnWithTheBuiltInOrderAndAQuietRetryEveryFiveMinutes) {
  // A port nobody listens on: every attempt is refused at once.
  int closed_port = 0;
  {
    testsupport::LoopbackServer gone;
    gone.Start();
    closed_port = gone.port();
  }
  ASSERT_TRUE(MakerServers::PointAllAt("http://127.0.0.1:" + std::to_string(closed_port)));
  Load();
  ASSERT_TRUE(RunUntil([&] { return !handed.empty(); }));
  EXPECT_EQ(handed[0], built_in);
  // The debug log lists each attempt.
  const auto attempts = [this] { return log.Count("AdsRemoteSettings load failed with error: "); };
  double last = handed_at[0];
  for (int i = 0; i < 3; ++i) last = NextAttemptAfter(last, attempts);
  EXPECT_EQ(attempts(), 4);
  EXPECT_EQ(handed.size(), 1u);
  EXPECT_EQ(ProblemsOf("AdsRemoteSettings"), 1);
}

TEST_F(AdsRemoteLoadTest, WithoutReachabilityNothingIsSentUntilItComesBack) {
  Application::SetInternetReachability(Application::NetworkReachability::NotReachable);
  Answer({{200, kOrder}});
  Load();
  engine::World::RunFrames(600);
  EXPECT_EQ(RequestsAfterSettling(), 0);
  EXPECT_TRUE(handed.empty());
  Application::SetInternetReachability(Application::NetworkReachability::ReachableViaCarrierDataNetwork);
  ASSERT_TRUE(RunUntil([&] { return !handed.empty(); }));
  EXPECT_EQ(Requests(), 1);
}

TEST_F(AdsRemoteLoadTest, WhereNoOrderIsAskedTheCurrentSettingsAreHandedAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* logged;
  };
  const Case cases[] = {
      {"a desktop player", [] { Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer); }, nullptr},
      {"no store alias", [] { Application::SetIdentifier(""); }, "Load remote skipped"},
      {"a plain-http server elsewhere",
       [] { MakerServers::SetOrigins({"http://promo.example", "http://promo.example", ""}); },
       "Load remote skipped: the promotion server must be reached over https"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Application::SetPlatform(engine::RuntimePlatform::Android);
    Application::SetIdentifier(kAlias);
    c.arrange();
    handed.clear();
    log.Clear();
    Load();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], built_in);
    if (c.logged) {
      EXPECT_EQ(log.Count(c.logged), 1);
    }
    engine::World::RunFrames(2);
    EXPECT_EQ(handed.size(), 1u);
  }
  EXPECT_EQ(RequestsAfterSettling(), 0);

  // The editor has its own order.
  auto editor = std::make_shared<AdsSettingsData>();
  AdsSettings::hooks.createForEditor = [editor] { return editor; };
  Application::SetIsEditor(true);
  handed.clear();
  Load();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], editor);
}

}  // namespace
}  // namespace adsremotetest
