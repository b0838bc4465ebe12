// Game services over the engine's social-service stand-in: sign-in and its
// saved flag, scores kept and reported, progress kept across restarts, the
// platform's screens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/social/Social.h"
#include "promotion/gameservices/AchievementsManager.h"
#include "promotion/gameservices/AuthManager.h"
#include "support/TempDataDir.h"

namespace {

using engine::Prefs;
using engine::Social;
using QEV::GameServices::AchievementsManager;
using QEV::GameServices::AuthManager;

// A new fixture object is made for each test, so saved scores and progress start from a fresh data
// directory and the log counts from zero.
class GameServicesTest : public testing::Test {
 protected:
  // The flag picks the rule for an entry. "collector" adds reported steps and "explorer" takes the
  // reported value; "stars" keeps the highest score and "fastest" the lowest. Calling this again
  // within a test plays a restart, as the values are then read back from the preferences.
  void Init() {
    AchievementsManager::Init({{"collector", true}, {"explorer", false}},
                              {{"stars", true}, {"fastest", false}});
  }
  void SignIn() {
    Social::SetSignInAnswer(true);
    AuthManager::Authenticate();
    ASSERT_TRUE(AuthManager::IsAuthenticated());
  }

  testsupport::TempDataDir data;
  engine::LogCapture log;
};

// With no answer set, the first attempt fails: the listener hears false and the start flag stays
// off. The second succeeds and writes 1 to the preferences, giving the listener false, then true.
TEST_F(GameServicesTest, ASuccessfulSignInIsRememberedAndTold) {
  std::vector<bool> told;
  AuthManager::OnAuthenticated().Add([&](bool signedIn) { told.push_back(signedIn); });
  AuthManager::Authenticate();
  EXPECT_FALSE(AuthManager::IsAuthenticated());
  EXPECT_FALSE(AuthManager::GetAuthenticateOnStart());

  Social::SetSignInAnswer(true);
  AuthManager::Authenticate();
  EXPECT_TRUE(AuthManager::IsAuthenticated());
  EXPECT_EQ(Prefs::GetInt(AuthManager::authenticate_on_start_param), 1);
  EXPECT_TRUE(AuthManager::GetAuthenticateOnStart());
  EXPECT_EQ(told, (std::vector<bool>{false, true}));

  // Init signs in only when the app asked for that at start.
  Social::ClearCalls();
  AuthManager::authenticate_on_start = false;
  Init();
  EXPECT_TRUE(Social::calls().empty());
  AuthManager::authenticate_on_start = true;
  Init();
  // The calls are not cleared between the two Inits, so this single entry also shows that the
  // first one made none.
  EXPECT_EQ(Social::calls(), (std::vector<Social::Call>{{"Authenticate", "", 0}}));
}

// The first score counts whatever its size. Were "fastest" compared with a default of 0, no
// positive time could beat it; instead 40 is stored, 55 dropped, 31 taken and 33 dropped. "stars"
// goes 5, then 9, ignoring 3 and 7.
TEST_F(GameServicesTest, TheFirstScoreIsTakenAndStoredThenOnlyBetterOnes) {
  Init();
  struct Case {
    const char* board;
    std::vector<int64_t> reports;
    int64_t best;
  };
  for (const Case& c : {Case{"stars", {5, 3, 9, 7}, 9}, Case{"fastest", {40, 55, 31, 33}, 31}}) {
    for (const int64_t score : c.reports) AchievementsManager::ReportScore(score, c.board);
    int64_t best = 0;
    ASSERT_TRUE(AchievementsManager::GetSavedScores(c.board)->TryGetValue(best)) << c.board;
    EXPECT_EQ(best, c.best) << c.board;
    EXPECT_EQ(Prefs::GetString(std::string("QEV_Leaderboards_") + c.board), std::to_string(c.best));
  }
  EXPECT_EQ(log.Count("SaveScore didn't work"), 0);
  EXPECT_TRUE(Social::calls().empty()) << "not signed in: kept locally only";

  // A restart loads the stored best scores.
  Init();
  // Had Init started empty, 8 would be taken as a first score; it loses to the stored 9.
  AchievementsManager::ReportScore(8, "stars");
  int64_t best = 0;
  AchievementsManager::GetSavedScores("stars")->TryGetValue(best);
  EXPECT_EQ(best, 9);
}

// What is sent is the best score, not the one just reported: 4 after 12 sends 12 again. The
// listener hears each answer, a refusal too, so the 20 arrives as false.
TEST_F(GameServicesTest, SignedInTheBestScoreGoesToThePlatformAndItsAnswerIsTold) {
  Init();
  SignIn();
  std::vector<std::pair<bool, std::string>> told;
  AchievementsManager::OnScoreReported().Add([&](bool ok, std::string id) { told.emplace_back(ok, id); });
  AchievementsManager::ReportScore(12, "stars");
  AchievementsManager::ReportScore(4, "stars");
  Social::SetReportAnswer(false);
  AchievementsManager::ReportScore(20, "stars");
  EXPECT_EQ(Social::calls(), (std::vector<Social::Call>{{"Authenticate", "", 0},
                                                        {"ReportScore", "stars", 12},
                                                        {"ReportScore", "stars", 12},
                                                        {"ReportScore", "stars", 20}}));
  EXPECT_EQ(told, (std::vector<std::pair<bool, std::string>>{{true, "stars"}, {true, "stars"}, {false, "stars"}}));

  AchievementsManager::ReportScore(3, "unknown");
  EXPECT_EQ(log.Count("ReportScore failed, leader board was not initialized [unknown]"), 1);
}

// Shows both ways of counting: "collector" goes 4 + 3 + 2 = 9, while "explorer" ends at 60, not
// 90.
TEST_F(GameServicesTest, ProgressAddsStepsSurvivesARestartAndAnUnknownIdIsLogged) {
  Prefs::SetString("QEV_Achievements_collector", "4");
  Init();
  EXPECT_EQ(AchievementsManager::GetSavedProgress("collector")->GetProgress(), 4) << "stored progress is loaded";
  AchievementsManager::ReportProgress("collector", 3);
  AchievementsManager::ReportProgress("collector", 2);
  AchievementsManager::ReportProgress("explorer", 30);
  AchievementsManager::ReportProgress("explorer", 60);
  EXPECT_EQ(Prefs::GetString("QEV_Achievements_collector"), "9");
  EXPECT_EQ(Prefs::GetString("QEV_Achievements_explorer"), "60");

  // Signed in, the progress awaits the platform's answer but stays stored.
  SignIn();
  AchievementsManager::ReportProgress("collector", 1);
  const auto* collector = AchievementsManager::GetSavedProgress("collector");
  // While the report is under way the whole total, 9 + 1 = 10, sits in cached_progress. The
  // preferences already hold 10, so a restart before the answer loses no steps.
  EXPECT_EQ(collector->cached_progress, 10);
  EXPECT_EQ(Prefs::GetString("QEV_Achievements_collector"), "10");
  // The test plays the platform's answer by hand. On failure the cached 10 moves back into the
  // progress and the cache drops to 0, ready for another report.
  AchievementsManager::ProgressReported(false, "collector", 10);
  EXPECT_EQ(collector->GetProgress(), 10) << "a failed report gives the steps back";
  EXPECT_EQ(collector->cached_progress, 0);

  Init();
  EXPECT_EQ(AchievementsManager::GetSavedProgress("collector")->GetProgress(), 10);
  EXPECT_EQ(AchievementsManager::GetSavedProgress("explorer")->GetProgress(), 60);

  std::vector<std::string> told;
  AchievementsManager::OnProgressReported().Add([&](bool, std::string id) { told.push_back(id); });
  // Both calls with an unknown id log a line, but the event is raised once between them and no
  // preference key is created.
  AchievementsManager::ReportProgress("nobody", 1);
  AchievementsManager::ProgressReported(true, "nobody", 1);
  EXPECT_EQ(log.Count("ReportProgress failed, achievement was not initialized [nobody]"), 1);
  EXPECT_EQ(log.Count("ProgressReported: Something went wrong, no achievement found [nobody]"), 1);
  EXPECT_EQ(told, std::vector<std::string>{"nobody"});
  EXPECT_FALSE(Prefs::HasKey("QEV_Achievements_nobody"));
}

// Neither call needs a sign-in first: the recorded list holds the two screens and no Authenticate.
TEST_F(GameServicesTest, ThePlatformScreensAreOpened) {
  AchievementsManager::ShowAchievementsUI();
  AchievementsManager::ShowLeaderboardUI();
  EXPECT_EQ(Social::calls(),
            (std::vector<Social::Call>{{"ShowAchievementsUI", "", 0}, {"ShowLeaderboardUI", "", 0}}));
}

}  // namespace
