/*
 * Feeds argument lists to ParseOptions and checks the value it returns, or the empty result and
 * the reason left in the caller's error string. One test goes on to RunPlayer, which has to turn
 * the same refusal into exit status 2 and a line on stderr. The help text is checked against a
 * hand-written list of options, so a new option has to be added there to be covered.
 */
#include <gtest/gtest.h>

#include "app/Player.h"

using ollop::ParseOptions;

TEST(PlayerOptions, ReadsEveryOption) {
  std::string error;
  auto o = ParseOptions({"--frames", "30", "--fps", "30", "--realtime", "--data-dir", "/tmp/x", "--log-level",
                         "warning", "--seed", "9", "--platform", "android", "--stop-at-frame", "700"},
                        error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 30);
  // The option is given in frames a second but kept as the length of one frame in seconds: 30
  // becomes 1/30.
  EXPECT_FLOAT_EQ(o->delta, 1.0f / 30);
  EXPECT_TRUE(o->realtime);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->logLevel, engine::LogType::Warning);
  EXPECT_EQ(o->seed, 9u);
  EXPECT_EQ(o->platform, "android");
  EXPECT_EQ(o->stopAtFrame, 700);
  // Zero is what stopAtFrame holds when the option is absent. Typing 0 is refused in the test
  // below, so the two cases cannot be confused.
  EXPECT_EQ(ParseOptions({}, error)->stopAtFrame, 0);

  auto window = ParseOptions({"--window", "--server", "http://127.0.0.1:8080"}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_TRUE(window->window);
  EXPECT_TRUE(window->realtime) << "a person plays in real time";
  // 60 * 60 * 24 is 86,400 frames, far above the 120 of a plain run, so the ordinary limit does
  // not end a window run.
  EXPECT_GT(window->frames, 60 * 60 * 24) << "until the window closes";
  EXPECT_EQ(window->server, "http://127.0.0.1:8080");
  EXPECT_EQ(ParseOptions({"--launch-intent", "NotificationPushAds"}, error)->launchIntent, "NotificationPushAds");
  // A frame count given by hand wins over the one that --window brings.
  EXPECT_EQ(ParseOptions({"--window", "--frames", "30"}, error)->frames, 30);
}

TEST(PlayerOptions, RefusesBadInputWithAReason) {
  // Each inner list is a whole command line. The numbers cover a missing value, an empty one, a
  // value out of range, trailing characters, leading white space and a plus sign. The standard C
  // conversions skip leading space and take a plus, so parsing has to be stricter than those.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "-1"}, {"--frames", "10x"}, {"--fps", "0"},
      {"--log-level", "loud"}, {"--platform", "toaster"}, {"--unknown"},
      {"--frames", " 5"}, {"--seed", "\t9"}, {"--fps", "+30"}, {"--frames", ""}, {"--seed", "9 "},
      {"--data-dir", ""}, {"--stop-at-frame", "0"}, {"--stop-at-frame"}, {"--launch-intent"}, {"--launch-intent", ""},
  };
  for (const auto& args : bad) {
    // A fresh string for each case, so that a reason left by an earlier one cannot satisfy the
    // check below.
    std::string error;
    EXPECT_FALSE(ParseOptions(args, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

TEST(PlayerOptions, TheAutomaticPlayerRunsLongerUnlessToldAndItsOptionsNeedIt) {
  std::string error;
  auto o = ParseOptions({"--autoplay", "--autoplay-from", "3", "--skip-cutscenes"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->autoplay.enabled);
  EXPECT_EQ(o->autoplay.fromLevel, 3);
  EXPECT_TRUE(o->autoplay.skipCutscenes);
  EXPECT_EQ(o->frames, autoplay::kDefaultFrameLimit);
  auto bounded = ParseOptions({"--frames", "500", "--autoplay"}, error);
  ASSERT_TRUE(bounded);
  EXPECT_EQ(bounded->frames, 500);
  EXPECT_EQ(ParseOptions({}, error)->frames, 120);
  // "hard" is an accepted mode, so what is refused here is the missing --autoplay, as the text of
  // the reason shows.
  EXPECT_FALSE(ParseOptions({"--autoplay-mode", "hard"}, error));
  EXPECT_NE(error.find("need --autoplay"), std::string::npos);
}

TEST(PlayerOptions, HelpGivesEveryOptionOneLineWithWhatItDoesAndItsDefault) {
  const std::string help = ollop::Usage();
  for (const char* option : {"--frames N", "--fps N", "--realtime", "--data-dir DIR", "--log-level L", "--seed N",
                             "--platform NAME", "--capture DIR", "--server ORIGIN", "--window", "--launch-intent TEXT",
                             "--stop-at-frame N", "--autoplay", "--autoplay-mode easy|hard",
                             "--autoplay-style steady|clumsy", "--autoplay-until GOAL", "--autoplay-from LEVEL",
                             "--autoplay-variant 1|2|3", "--skip-cutscenes", "--help"}) {
    SCOPED_TRACE(option);
    // The newline ties the match to the start of a line, and the closing space keeps "--autoplay"
    // from matching the line of "--autoplay-mode".
    const std::string start = std::string("\n  ") + option + " ";
    const size_t at = help.find(start);
    ASSERT_NE(at, std::string::npos);
    // The match begins at the newline, so the line starts at at + 1. With newlines at 10 and 50
    // this takes 39 characters, 11 to 49. On a last line without a newline the count is huge and
    // substr cuts it at the end of the text.
    const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
    const std::string what = line.substr(line.find_first_not_of(' ', start.size()));
    EXPECT_GT(what.size(), 10u) << "what it does";
    if (std::string(option) != "--help") {
      EXPECT_NE(what.find("by default"), std::string::npos) << line;
    }
  }
  std::string error;
  EXPECT_EQ(ParseOptions({"--log-level", "debug"}, error)->logLevel, engine::LogType::Debug);
  EXPECT_EQ(ParseOptions({}, error)->logLevel, engine::LogType::Info);
}

// A goal the build has no way to reach is refused before anything runs,
// with a line of what is accepted; a scene name matches in any case.
TEST(PlayerOptions, AGoalBeyondTheBuildIsRefusedWithWhatIsAcceptedAndSceneNamesIgnoreCase) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The tail that the refusals of --autoplay-until share; --autoplay-from has a shorter message of
  // its own.
  const std::string levels = "--autoplay-until takes a level from 1 to 10, done-N for a level N from 1 to 10";
  for (const Case& c : {Case{{"--autoplay-until", "11"}, "no level 11 to play until: " + levels},
                        Case{{"--autoplay-until", "99"}, "no level 99 to play until: " + levels},
                        Case{{"--autoplay-until", "done-11"}, "no level \"11\" to be done: " + levels},
                        Case{{"--autoplay-from", "99"}, "--autoplay-from takes a level from 1 to 10"},
                        Case{{"--autoplay-from", "11"}, "--autoplay-from takes a level from 1 to 10"},
                        Case{{"--autoplay-until", "Nowhere"},
                             "the build has no scene \"Nowhere\" to play until: " + levels + ", or a scene name: "}}) {
    // The goal options are refused without --autoplay, so it goes first; otherwise each case would
    // fail for that reason instead.
    std::vector<std::string> args{"--autoplay"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(args.back());
    std::string error;
    EXPECT_FALSE(ParseOptions(args, error));
    // rfind from position 0 can match only at the start, so this tests a prefix. The list of scene
    // names that follows in the "Nowhere" case stays free to grow.
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    if (args.back() == "Nowhere") {
      for (const char* scene : {"InitScene", "MainMenu", "Map", "OllopRoom", "LandscapePhotoTree"})
        EXPECT_NE(error.find(scene), std::string::npos) << scene;
    }

    std::vector<std::string> argv{"ollop"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers are taken once argv is complete: a later push_back could move the strings and
    // leave them dangling.
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ollop::RunPlayer(static_cast<int>(raw.size()), raw.data()), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("ollop: " + c.says, 0), 0u) << said;
  }
  std::string error;
  for (const auto& [typed, scene] : {std::pair{"map", "Map"}, std::pair{"OLLOPROOM", "OllopRoom"},
                                     std::pair{"premiumgame", "PremiumGame"}}) {
    auto o = ParseOptions({"--autoplay", "--autoplay-until", typed}, error);
    ASSERT_TRUE(o) << error;
    // The option keeps the build's own spelling of the scene, not the typed one, so later
    // comparisons with a scene's name can be exact.
    EXPECT_EQ(o->autoplay.until, scene);
  }
  // Both limits are inclusive, and starting at the very level that is the goal is allowed.
  EXPECT_TRUE(ParseOptions({"--autoplay", "--autoplay-until", "10", "--autoplay-from", "10"}, error)) << error;
  EXPECT_TRUE(ParseOptions({"--autoplay", "--autoplay-until", "done-1"}, error)) << error;
}
