/*
 * Checks the update check from the store request to the dialogue and the update button. The
 * fixture stands in for an Android build and serves the store page from a loopback server on its
 * own threads. A check fetches the page, finds the version text in it and saves a newer version;
 * the saved keys then decide whether the dialogue opens, even when no request is made. The tests
 * set the clock themselves, so the day between requests and the fifteen days before cancelling
 * quits the game pass at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/store/ConstSettings.h"
#include "framework/store/CheckVersionModule.h"
#include "framework/store/UpdateAppButton.h"
#include "framework/ui/WarningPanelTestSupport.h"
#include "support/LoopbackServer.h"
#include "support/TempDataDir.h"

using engine::Application;
using engine::Prefs;
using engine::World;
using QEV::CheckVersionModule;
using QEV::WarningPanel;

namespace {

// The markup between the label and the version is 66 characters long, which fits in the
// 100-character window that FindVersion searches. Much longer markup here would hide the version.
std::string PageWithVersion(const std::string& version) {
  return "<html><body><div class=\"hAyfc\"><div class=\"BgcNfc\">Current Version</div>"
         "<span class=\"htlgb\"><div class=\"IQ1z0d\"><span class=\"htlgb\">" +
         version + "</span></div></span></div></body></html>";
}

// An Android build of the given version whose store page the test serves.
class CheckVersionTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::RegisterWarningPanelTemplate();
    // A fixed start, 20000 days after the clock's epoch, from which tests move on by exact hours.
    engine::Clock::SetNowForTests(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)));
    Application::SetPlatform(engine::RuntimePlatform::Android);
    Application::SetIdentifier("com.qev.ollop");
    Application::SetVersion("1.2.9");
    Application::SetInternetReachability(Application::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The handler runs on a server thread. The counter is atomic because tests read it while a
    // request may be under way, whereas status and page are set before the check starts.
    server.server().Get("/store/apps/details", [this](const httplib::Request& request, httplib::Response& response) {
      ++requests;
      query = request.get_param_value("id") + "|" + request.get_param_value("hl");
      response.status = status;
      response.set_content(page, "text/html");
    });
    server.Start();
    // The hosts are copied and put back with only the Play Store one changed, which leads the
    // request to the loopback server.
    QEV::ConstSettings::StoreHosts hosts = QEV::ConstSettings::storeHosts();
    hosts.play_store = server.url("");
    QEV::ConstSettings::SetStoreHosts(hosts);
    QEV::AnalyticsManager::OnLogEvent() += [this](const std::string& name, const QEV::AnalyticsFields* fields) {
      if (name == "VersionApplication")
        events.push_back(name + " " + QEV::AnalyticsManager::ConvertFieldsToString(fields));
    };
  }

  // Runs frames until the page routine has read the answer (or failed), then
  // a few more for its one ">" a frame.
  void CheckAndWait() {
    // Success shows as a changed date and failure as one more log line, both measured against the
    // state before the call. A second check in the same test is noticed only if it saves a
    // different date, so the clock has to move in between.
    const std::string lastCheck = Prefs::GetString(CheckVersionModule::kDateLastCheckKey);
    const int failures = log.Count("Check version on market fail");
    CheckVersionModule::CheckVersion();
    for (int i = 0; i < 5000; ++i) {
      if (Prefs::GetString(CheckVersionModule::kDateLastCheckKey) != lastCheck ||
          log.Count("Check version on market fail") != failures) {
        break;
      }
      World::Step(1.0f / 60);
      // The server answers in real time while the frames are simulated, so each round gives its
      // threads a millisecond. After 5000 rounds the loop gives up without failing; the caller's
      // own checks then show the missing answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    World::RunFrames(10);
  }

  testsupport::TempDataDir data;
  engine::LogCapture log;
  std::atomic<int> requests{0};
  std::string query;
  std::string page = PageWithVersion("1.3.0");
  int status = 200;
  std::vector<std::string> events;
  // Last, so it is destroyed first: its handler threads read the fields above.
  testsupport::LoopbackServer server;
};

}  // namespace

TEST_F(CheckVersionTest, ANewerStoreVersionIsSavedAndOfferedWithAClosableCancel) {
  int heard = -1;
  // The start value of -1 tells "never called" from any version number.
  CheckVersionModule::OnVersionChecked().Add([&](uint32_t number) { heard = static_cast<int>(number); });
  CheckAndWait();
  EXPECT_EQ(query, "com.qev.ollop|en");
  // 1.3.0 becomes 130 when the dots are dropped.
  EXPECT_EQ(heard, 130);
  EXPECT_EQ(Prefs::GetInt(CheckVersionModule::kRequiredVersionKey), 130);
  EXPECT_TRUE(Prefs::HasKey(CheckVersionModule::kDateFirstRequiredKey));
  EXPECT_TRUE(CheckVersionModule::IsAvailableUpdateApp());

  ASSERT_TRUE(WarningPanel::IsShown());
  WarningPanel& dialogue = *WarningPanel::agent;
  EXPECT_EQ(dialogue.tigle_text->text(), "Update is available!");
  dialogue.accept_button->Press();
  EXPECT_FALSE(dialogue.disposed) << "accept opens the store and leaves the dialogue";
  // A result of 0 from rfind means that the address starts with this text; whatever follows the id
  // is left open.
  EXPECT_EQ(Application::lastOpenedURL().rfind("market://details?id=com.qev.ollop", 0), 0u);
  dialogue.cancel_button->Press();
  EXPECT_TRUE(dialogue.disposed);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(events, (std::vector<std::string>{"VersionApplication message:Choice update",
                                              "VersionApplication message:Cancel update"}));

  // Within the day: no second request, the saved state opens the dialogue.
  World::RunFrames(40);
  CheckVersionModule::CheckVersion();
  World::RunFrames(5);
  // The count stays at 1 although the dialogue is open again, so it came from the saved keys.
  EXPECT_EQ(requests.load(), 1);
  EXPECT_TRUE(WarningPanel::IsShown());
}

TEST_F(CheckVersionTest, FifteenDaysLaterCancelQuitsTheGame) {
  CheckAndWait();
  WarningPanel::Hide();
  World::RunFrames(40);

  engine::Clock::AdvanceForTests(std::chrono::hours(24 * 15));
  // Without a network no new answer can arrive, so the outcome rests on the saved version and the
  // date it was first required.
  Application::SetInternetReachability(Application::NetworkReachability::NotReachable);
  CheckVersionModule::CheckVersion();
  ASSERT_TRUE(WarningPanel::IsShown());
  WarningPanel& dialogue = *WarningPanel::agent;
  engine::PointerEvents::ExecuteClick(dialogue.gameObject());
  EXPECT_FALSE(dialogue.disposed) << "a background tap does nothing";
  dialogue.cancel_button->Press();
  // The dialogue stays open while the game is asked to quit; before the fifteen days the same
  // button merely closed it.
  EXPECT_FALSE(dialogue.disposed);
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(CheckVersionTest, AfterUpdatingTheKnownVersionIsNoLongerOffered) {
  CheckAndWait();
  WarningPanel::Hide();
  World::RunFrames(40);
  Application::SetVersion("1.3.0");
  Application::SetInternetReachability(Application::NetworkReachability::NotReachable);
  CheckVersionModule::CheckVersion();
  EXPECT_FALSE(WarningPanel::IsShown()) << "130 is not newer than the installed 130";

  // 25 hours pass the one-day gap, so a second request goes out. The page still names 1.3.0, now
  // equal to the installed version, and therefore both saved keys are removed.
  engine::Clock::AdvanceForTests(std::chrono::hours(25));
  Application::SetInternetReachability(Application::NetworkReachability::ReachableViaCarrierDataNetwork);
  CheckAndWait();
  EXPECT_EQ(requests.load(), 2);
  EXPECT_FALSE(Prefs::HasKey(CheckVersionModule::kRequiredVersionKey));
  EXPECT_FALSE(Prefs::HasKey(CheckVersionModule::kDateFirstRequiredKey));
}

TEST_F(CheckVersionTest, AFailedRequestIsLoggedAndDoesNotCountAsACheck) {
  status = 500;
  CheckAndWait();
  EXPECT_TRUE(log.Contains("Check version on market fail! Error:"));
  // With no date saved, the failed attempt does not use up the day's request.
  EXPECT_FALSE(Prefs::HasKey(CheckVersionModule::kDateLastCheckKey));
  EXPECT_FALSE(WarningPanel::IsShown());
}

TEST_F(CheckVersionTest, APageWithoutAVersionChangesNothingButCountsForTheDay) {
  // Stands for a version saved by an earlier check; 140 is newer than the installed 1.2.9, so the
  // dialogue can open without help from the page.
  Prefs::SetInt(CheckVersionModule::kRequiredVersionKey, 140);
  page = "<html>>Current Version<<span>Varies with device</span></html>";
  CheckAndWait();
  EXPECT_TRUE(Prefs::HasKey(CheckVersionModule::kDateLastCheckKey));
  EXPECT_EQ(Prefs::GetInt(CheckVersionModule::kRequiredVersionKey), 140);
  EXPECT_TRUE(WarningPanel::IsShown()) << "the saved state decides";
}

TEST_F(CheckVersionTest, OnAndroidTheStartUpEntryChecksOnTheNextFrame) {
  CheckVersionModule::StaticAwake();
  // The entry only schedules the check, so no request has been made before the first frame runs.
  EXPECT_EQ(requests.load(), 0);
  // Frames and short sleeps alternate because the request arrives on a server thread. The loop
  // ends with the first request, or after 3000 rounds.
  for (int i = 0; i < 3000 && requests.load() == 0; ++i) {
    World::Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(requests.load(), 1);
}

TEST_F(CheckVersionTest, OffAndroidNothingIsAskedAndTheButtonHides) {
  Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  CheckVersionModule::StaticAwake();
  World::RunFrames(30);
  EXPECT_EQ(requests.load(), 0);

  // This saved version would count as an update on Android, so it must be the platform that hides
  // the button.
  Prefs::SetInt(CheckVersionModule::kRequiredVersionKey, 140);
  engine::SceneObject* button = engine::SceneObject::Create("Update");
  button->AddComponent<QEV::UpdateAppButton>();
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(CheckVersionTest, TheUpdateButtonShowsOnceAnUpdateIsKnownAndOpensTheStore) {
  engine::SceneObject* known = engine::SceneObject::Create("Known");
  Prefs::SetInt(CheckVersionModule::kRequiredVersionKey, 140);
  known->AddComponent<QEV::UpdateAppButton>();
  EXPECT_TRUE(known->activeSelf());
  // Removed so that the second button starts with no known update.
  Prefs::DeleteKey(CheckVersionModule::kRequiredVersionKey);

  engine::SceneObject* later = engine::SceneObject::Create("Later");
  auto* button = later->AddComponent<QEV::UpdateAppButton>();
  EXPECT_FALSE(later->activeSelf());
  CheckVersionModule::CompareVersion("1.2.9");
  // The store version equals the installed one, so the button stays hidden.
  EXPECT_FALSE(later->activeSelf());
  CheckVersionModule::CompareVersion("1.3.1");
  // The hidden button still hears of the newer version and activates its own object.
  EXPECT_TRUE(later->activeSelf());

  button->Click(nullptr);
  EXPECT_EQ(events.back(), "VersionApplication message:Click Update button");
  EXPECT_EQ(Application::lastOpenedURL().rfind("market://details?id=com.qev.ollop", 0), 0u);
  // Destroyed at once, so that the comparison after it would reach a dead button if its listener
  // were still registered.
  World::DestroyImmediate(later);
  CheckVersionModule::CompareVersion("1.3.2");  // no listener left behind
}

TEST(CheckVersionCompare, VersionsCompareByTheirDottedParts) {
  testsupport::TempDataDir data;
  struct Case {
    const char* installed;
    const char* store;
    bool update;
  };
  // The parts are compared as numbers: 1.10 is newer than 1.9.5, although the joined digits 110
  // and 195 would say the opposite. A missing part counts as zero, so 1.3 equals 1.3.0. The cases
  // share their saved state, so one without an update also shows that the keys of the case before
  // it are removed.
  for (const Case c : {Case{"1.2.9", "1.3.0", true}, Case{"1.9.5", "1.10", true}, Case{"1.9", "1.8.5", false},
                       Case{"1.10.0", "1.9.9", false}, Case{"1.3.0", "1.3", false}, Case{"2.0", "10.0", true},
                       Case{"1.3.0", "1.3.0.1", true}}) {
    SCOPED_TRACE(std::string(c.installed) + " vs " + c.store);
    Application::SetVersion(c.installed);
    CheckVersionModule::CompareVersion(c.store);
    EXPECT_EQ(CheckVersionModule::IsAvailableUpdateApp(), c.update);
    EXPECT_EQ(Prefs::HasKey(CheckVersionModule::kDateFirstRequiredKey), c.update);
  }
  // A number saved by an older build, without its text, still compares as a number.
  Prefs::DeleteKey(CheckVersionModule::kRequiredVersionTextKey);
  // Against 1.3.9, read as 139, the saved 140 is newer; against 1.4.0, also 140, it is not.
  Prefs::SetInt(CheckVersionModule::kRequiredVersionKey, 140);
  Application::SetVersion("1.3.9");
  EXPECT_TRUE(CheckVersionModule::IsAvailableUpdateApp());
  Application::SetVersion("1.4.0");
  EXPECT_FALSE(CheckVersionModule::IsAvailableUpdateApp());
}

TEST(CheckVersionCompare, FindsTheVersionInAShortWindowAfterTheLabel) {
  EXPECT_EQ(CheckVersionModule::FindVersion(PageWithVersion("1.3.0")), "1.3.0");
  EXPECT_EQ(CheckVersionModule::FindVersion("no label here"), "");
  // The version ends together with the page here, so the search must accept text with no tag after
  // it.
  EXPECT_EQ(CheckVersionModule::FindVersion(">Current Version<<b>>7.1"), "7.1") << "up to the window's end";
  EXPECT_EQ(CheckVersionModule::FindVersion(">Current Version<" + std::string(100, 'x') + "<b>2.0</b>"), "")
      << "beyond the 100 characters";
  // Two million ">" characters stand before the label. A search that recursed or backtracked at
  // each of them could exhaust the stack or take far too long.
  EXPECT_EQ(CheckVersionModule::FindVersion(std::string(2'000'000, '>') + ">Current Version<<i>3.1</i>"), "3.1");
}
