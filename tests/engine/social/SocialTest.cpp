#include "engine/social/Social.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Social;

TEST(Social, SignInAndReportsAnswerAsSetAndEveryCallIsRecorded) {
  std::vector<bool> answers;
  auto record = [&](bool ok) { answers.push_back(ok); };
  Social::Authenticate(record);
  EXPECT_FALSE(Social::localUserAuthenticated()) << "no service signs in headless until told";
  // The report answer has not been touched yet, and score 7 below succeeds with it; this one fails
  // because nobody is signed in.
  Social::ReportScore(5, "board", record);

  Social::SetSignInAnswer(true);
  Social::Authenticate(record);
  EXPECT_TRUE(Social::localUserAuthenticated());
  Social::ReportScore(7, "board", record);
  Social::SetReportAnswer(false);
  Social::ReportScore(8, "board", record);

  Social::SetHasLocalUser(false);
  EXPECT_FALSE(Social::localUserAuthenticated());
  Social::Authenticate(record);
  Social::ShowLeaderboardUI();

  // Six answers stand against seven recorded calls, since showing the leaderboard takes no
  // callback. Refused calls are recorded too.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true, false, false}));
  EXPECT_EQ(Social::calls(), (std::vector<Social::Call>{{"Authenticate", "", 0},
                                                        {"ReportScore", "board", 5},
                                                        {"Authenticate", "", 0},
                                                        {"ReportScore", "board", 7},
                                                        {"ReportScore", "board", 8},
                                                        {"Authenticate", "", 0},
                                                        {"ShowLeaderboardUI", "", 0}}));
}
