/*
 * Checks how the autoplay command line becomes AutoplayOptions, how the text of a goal becomes a
 * Goal, and how the progress for a later first level is put into the preferences. Read stands in
 * for the program's argument loop: ReadOption takes one option at a time and fetches its value
 * through a callback, then CheckOptions judges the whole set. The StartProgress tests make a
 * TempDataDir before they touch Prefs.
 */
#include <gtest/gtest.h>

#include "autoplay/AutoplayOptions.h"
#include "autoplay/Goal.h"
#include "autoplay/StartProgress.h"
#include "engine/platform/Prefs.h"
#include "support/TempDataDir.h"

using namespace autoplay;

namespace {

// Gives no options as soon as one argument is not Taken, so an option foreign to autoplay counts
// as a failure here too. CheckOptions runs after the loop because some rules join options: a mode
// without --autoplay is refused wherever it stands.
std::optional<AutoplayOptions> Read(const std::vector<std::string>& args, std::string& error) {
  AutoplayOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    // Moves the loop's own index past the value. For "--autoplay-from", "4" at i = 0 it hands out
    // args[1] and leaves i at 1, so the loop goes on at 2 and does not read "4" as an option.
    auto value = [&](std::string& out) {
      // The comma operator stores the reason and then returns false; i has not moved yet, so
      // args[i] is still the option's name.
      if (i + 1 >= args.size()) return error = args[i] + " needs a value", false;
      out = args[++i];
      return true;
    };
    if (ReadOption(args[i], value, o, error) != OptionRead::Taken) return std::nullopt;
  }
  if (!CheckOptions(o, error)) return std::nullopt;
  return o;
}

}  // namespace

TEST(AutoplayOptions, ReadsEveryOption) {
  std::string error;
  auto o = Read({"--autoplay", "--autoplay-mode", "hard", "--autoplay-style", "clumsy", "--autoplay-until", "Map", "--autoplay-from", "4",
                 "--autoplay-variant", "3", "--skip-cutscenes"},
                error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->enabled);
  EXPECT_EQ(o->mode, Mode::Hard);
  EXPECT_EQ(o->style, Style::Clumsy);
  EXPECT_EQ(o->until, "Map");
  EXPECT_EQ(o->fromLevel, 4);
  EXPECT_EQ(o->variant, 3);
  EXPECT_TRUE(o->skipCutscenes);

  // With --autoplay alone the defaults show: easy, steady, first level 1, variant 1, cutscenes
  // played.
  auto plain = Read({"--autoplay"}, error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->mode, Mode::Easy);
  EXPECT_EQ(plain->style, Style::Steady);
  EXPECT_EQ(plain->fromLevel, 1);
  EXPECT_EQ(plain->variant, 1);
  EXPECT_FALSE(plain->skipCutscenes);

  AutoplayOptions other;
  bool valueTaken = false;
  // Records that it was called. An option that is not autoplay's must leave its value unread, so
  // that whoever does know the option can still fetch it.
  auto value = [&](std::string&) { return valueTaken = true; };
  EXPECT_EQ(ReadOption("--frames", value, other, error), OptionRead::NotAutoplay);
  EXPECT_FALSE(valueTaken);
  EXPECT_FALSE(other.tuned);
}

TEST(AutoplayOptions, RefusesBadInputWithAReason) {
  // The numbers sit just outside their ranges: variants run from 1 to 3, so 0 and 4 fail, and
  // levels end at 10, so 11 fails as a start, as a goal and behind "done-". "2x" fails because the
  // whole text has to be a number.
  const std::vector<std::vector<std::string>> bad = {
      {"--autoplay", "--autoplay-mode"},          {"--autoplay", "--autoplay-mode", "medium"},
      {"--autoplay", "--autoplay-until", "0"},    {"--autoplay", "--autoplay-until", ""},
      {"--autoplay", "--autoplay-from", "0"},     {"--autoplay", "--autoplay-from", "2x"},
      {"--autoplay", "--autoplay-from", "1001"},  {"--autoplay-mode", "easy"},
      {"--autoplay", "--autoplay-variant", "0"},  {"--autoplay", "--autoplay-variant", "4"},
      {"--autoplay-variant", "2"},                {"--skip-cutscenes"},
      {"--autoplay", "--autoplay-style", "wild"}, {"--autoplay-style", "clumsy"},
      {"--autoplay", "--autoplay-until", "11"},   {"--autoplay", "--autoplay-until", "done-11"},
      {"--autoplay", "--autoplay-from", "11"},
  };
  for (const auto& args : bad) {
    // A new string for each case, so a reason left by the case before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(Read(args, error)) << args.back();
    EXPECT_FALSE(error.empty()) << args.back();
  }
}

TEST(Goal, IsALevelNumberOrASceneAndDefaultsToTheWholeGame) {
  std::string error;
  struct Case {
    std::string text;
    int from;
    Goal::Kind kind;
    int level;
    std::string scene;
  };
  // A run of the whole game that starts at 12 gets 12 as its last level, past the furthest
  // playable one. "Level2b" names a scene, since its digits are not the whole text.
  for (const Case& c : {Case{"", 1, Goal::Kind::Game, kFurthestPlayableLevel, ""},
                        Case{"", 12, Goal::Kind::Game, 12, ""}, Case{"3", 1, Goal::Kind::Level, 3, ""},
                        Case{"done-10", 1, Goal::Kind::LevelDone, 10, ""},
                        Case{"Map", 1, Goal::Kind::Scene, 0, "Map"}, Case{"Level2b", 1, Goal::Kind::Scene, 0, "Level2b"}}) {
    auto goal = ParseGoal(c.text, c.from, error);
    ASSERT_TRUE(goal) << c.text;
    EXPECT_EQ(goal->kind, c.kind) << c.text;
    // The level of a scene goal is left unchecked: both sides are 0 then.
    EXPECT_EQ(c.kind == Goal::Kind::Scene ? 0 : goal->level, c.level) << c.text;
    EXPECT_EQ(goal->scene, c.scene) << c.text;
  }
  EXPECT_EQ(ParseGoal("3", 1, error)->Describe(), "level 3");
  EXPECT_EQ(ParseGoal("Map", 1, error)->Describe(), "scene Map");
  EXPECT_EQ(ParseGoal("done-4", 1, error)->Describe(), "level 4 done");
  EXPECT_EQ(ParseGoal("", 1, error)->Describe(), "the whole game (levels 1 to 10)");
  EXPECT_FALSE(ParseGoal("0", 1, error));
  EXPECT_FALSE(ParseGoal("done-0", 1, error));
  // A broken "done-" goal is refused and does not fall back to a scene of that name.
  EXPECT_FALSE(ParseGoal("done-x", 1, error));
  EXPECT_EQ(NumberAfter("LevelButton", "LevelButton12"), 12);
  // 0 stands for no number: nothing after the prefix, something after the digits, or another
  // prefix.
  EXPECT_EQ(NumberAfter("LevelButton", "LevelButton"), 0);
  EXPECT_EQ(NumberAfter("LevelButton", "LevelButton1a"), 0);
  EXPECT_EQ(NumberAfter("LevelButton", "GroupButton1"), 0);
}

TEST(StartProgress, OpensAndStarsTheLevelsBeforeTheFirstInThePreferenceFile) {
  testsupport::TempDataDir dir;
  // Stars of a level past the start, to show that the write leaves them alone.
  engine::Prefs::SetInt("LevelStars5", 1);
  ASSERT_TRUE(WriteStartProgress(4));
  engine::Prefs::Reload();  // what the game reads at start
  EXPECT_EQ(engine::Prefs::GetInt("Available Level"), 4);
  for (int level = 1; level <= 3; ++level)
    EXPECT_EQ(engine::Prefs::GetInt("LevelStars" + std::to_string(level)), kStarsOfEarlierLevels) << level;
  // The first level to play is opened but gets no stars: from 4, levels 1 to 3 are starred.
  EXPECT_FALSE(engine::Prefs::HasKey("LevelStars4"));
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars5"), 1);
}

TEST(StartProgress, TheFirstLevelWritesNothing) {
  testsupport::TempDataDir dir;
  ASSERT_TRUE(WriteStartProgress(1));
  EXPECT_FALSE(engine::Prefs::HasKey("Available Level"));
  // Even a save without a changed value would show here.
  EXPECT_EQ(engine::Prefs::SaveCount(), 0);
}
