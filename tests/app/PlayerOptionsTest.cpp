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
  EXPECT_FLOAT_EQ(o->delta, 1.0f / 30);
  EXPECT_TRUE(o->realtime);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->logLevel, engine::LogType::Warning);
  EXPECT_EQ(o->seed, 9u);
  EXPECT_EQ(o->platform, "android");
  EXPECT_EQ(o->stopAtFrame, 700);
  EXPECT_EQ(ParseOptions({}, error)->stopAtFrame, 0);

  auto window = ParseOptions({"--window", "--server", "http://127.0.0.1:8080"}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_TRUE(window->window);
  EXPECT_TRUE(window->realtime) << "a person plays in real time";
  EXPECT_GT(window->frames, 60 * 60 * 24) << "until the window closes";
  EXPECT_EQ(window->server, "http://127.0.0.1:8080");
  EXPECT_EQ(ParseOptions({"--launch-intent", "NotificationPushAds"}, error)->launchIntent, "NotificationPushAds");
  EXPECT_EQ(ParseOptions({"--window", "--frames", "30"}, error)->frames, 30);
}

TEST(PlayerOptions, RefusesBadInputWithAReason) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "-1"}, {"--frames", "10x"}, {"--fps", "0"},
      {"--log-level", "loud"}, {"--platform", "toaster"}, {"--unknown"},
      {"--frames", " 5"}, {"--seed", "\t9"}, {"--fps", "+30"}, {"--frames", ""}, {"--seed", "9 "},
      {"--data-dir", ""}, {"--stop-at-frame", "0"}, {"--stop-at-frame"}, {"--launch-intent"}, {"--launch-intent", ""},
  };
  for (const auto& args : bad) {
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
  EXPECT_FALSE(ParseOptions({"--autoplay-mode", "hard"}, error));
  EXPECT_NE(error.find("need --autoplay"), std::string::npos);
}
