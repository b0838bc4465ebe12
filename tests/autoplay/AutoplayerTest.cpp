// The automatic player over whole runs of small scenes: the way through
// menu and map to a level, its goals, the stuck detector on the simulated
// clock, and that it acts through the pointer only.
#include <gtest/gtest.h>

#include <string>

#include "AutoplayScenes.h"
#include "autoplay/Autoplayer.h"
#include "engine/core/Log.h"
#include "engine/gui/Gui.h"
#include "engine/input/Pointer.h"

using namespace autoplaytest;
using autoplay::AutoplayOptions;
using autoplay::Autoplayer;
using autoplay::Pace;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr Pace kSteady{0.5, 0.5, 1.0};

// Leaves the start scene for the menu after half a second, as the game's
// scene loader does.
class LeaveAfter final : public Component {
 public:
  std::string scene;

 protected:
  void Update() override {
    if (!left_ && Time::Reached(Time::timeAsDouble(), 0.5)) left_ = SceneManager::LoadScene(scene);
  }

 private:
  bool left_ = false;
};

std::string g_mode;

// Shows an object once, at a time of the game.
class ShowOnceAt final : public Component {
 public:
  Ref<SceneObject> target;
  double seconds = 0;

 protected:
  void Update() override {
    if (!done_ && target && Time::Reached(Time::timeAsDouble(), seconds)) {
      target->SetActive(true);
      done_ = true;
    }
  }

 private:
  bool done_ = false;
};

void RegisterGame() {
  SceneManager::Register("InitScene", [] {
    SceneObject::Create("Loader")->AddComponent<LeaveAfter>()->scene = "MainMenu";
  });
  SceneManager::Register("MainMenu", [] { BuildMenu(&g_mode); });
  SceneManager::Register("Map", [] { BuildMap(3, 1, 2.0); });
  for (const char* level : {"Level1", "Level2", "Level3"})
    SceneManager::Register(level, [level] { SceneObject::Create(level); });
}

AutoplayOptions Asked(std::string until = "", autoplay::Mode mode = autoplay::Mode::Easy) {
  AutoplayOptions o;
  o.enabled = true;
  o.until = std::move(until);
  o.mode = mode;
  return o;
}

// Runs frames until the run is over or the limit passes; gives the frames run.
int PlayFor(Autoplayer& player, int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    World::Step(kFrame);
    if (player.AfterFrame()) return frame;
  }
  return limit;
}

}  // namespace

TEST(Autoplayer, GoesFromTheStartThroughMenuAndMapIntoTheFirstLevel) {
  RegisterGame();
  ASSERT_TRUE(SceneManager::LoadScene("InitScene"));
  LogCapture log;
  Autoplayer player(Asked("1"), 5);
  ASSERT_TRUE(player.Start());
  PlayFor(player, 3000);
  EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Reached);
  EXPECT_EQ(player.Finish(), 0);
  EXPECT_EQ(g_mode, "easy");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level1");
  EXPECT_EQ(player.record().level(), 1);
  for (const char* line : {"autoplay: playing until level 1 from scene InitScene", "autoplay: scene InitScene -> MainMenu",
                           "autoplay: scene MainMenu -> Map", "autoplay: scene Map -> Level1",
                           "autoplay: reached level 1 in scene Level1"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_TRUE(log.Problems().empty());
}

TEST(Autoplayer, PlaysTheHardModeAndStopsAtTheSceneAskedFor) {
  RegisterGame();
  ASSERT_TRUE(SceneManager::LoadScene("InitScene"));
  Autoplayer player(Asked("Map", autoplay::Mode::Hard), 5, kSteady);
  ASSERT_TRUE(player.Start());
  // The menu comes in frame 30 (0.5 s); the hand looks after that frame and
  // tries the back key; no question comes for two seconds (frame 150), so
  // the hand taps the mode half a second later (frame 180) and the click
  // loads the map in frame 181.
  EXPECT_EQ(PlayFor(player, 3000), 181);
  EXPECT_EQ(player.Finish(), 0);
  EXPECT_EQ(g_mode, "hard");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Map");
}

TEST(Autoplayer, RefusesAGoalTheBuildLacks) {
  RegisterGame();
  LogCapture log;
  Autoplayer player(Asked("Nowhere"), 1);
  EXPECT_FALSE(player.Start());
  EXPECT_TRUE(log.Contains("autoplay: the build has no scene \"Nowhere\" to play until"));
}

TEST(Autoplayer, IsStuckAfterAMinuteWithoutProgressToTheFrame) {
  SceneManager::Register("Empty", [] { MakeCameraAndEvents(); });
  SceneManager::Register("Level1", [] {});
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  LogCapture log;
  Autoplayer player(Asked(), 1);
  ASSERT_TRUE(player.Start());
  EXPECT_EQ(PlayFor(player, 3599), 3599);
  EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Playing);
  EXPECT_EQ(PlayFor(player, 1), 1);
  EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Stuck);
  EXPECT_EQ(player.Finish(), Autoplayer::kExitStuck);
  EXPECT_TRUE(log.Contains("autoplay: stuck in scene Empty: no scene switch and no input that changed anything for "
                           "60 s (frame 3600)"));
}

TEST(Autoplayer, AFrameLimitBeforeTheGoalFailsWithTheReason) {
  RegisterGame();
  ASSERT_TRUE(SceneManager::LoadScene("InitScene"));
  LogCapture log;
  Autoplayer player(Asked(), 1);
  ASSERT_TRUE(player.Start());
  PlayFor(player, 40);
  EXPECT_EQ(player.Finish(), Autoplayer::kExitFrameLimit);
  EXPECT_TRUE(log.Contains("autoplay: the frame limit passed in scene MainMenu after 40 frames, before reaching "
                           "the whole game (levels 1 to 10)"));
  // The table names the level it could not finish, and why.
  EXPECT_TRUE(log.Contains("autoplay: level  scene                     stars  seconds  result"));
  EXPECT_TRUE(log.Contains("autoplay:     1  MainMenu                      -        -  frame limit"));
  EXPECT_TRUE(log.Contains("autoplay:    10  -                             -        -  not reached"));
  EXPECT_TRUE(log.Contains("autoplay: the whole game is not done; not finished: level 1, level 2, level 3, level 4, "
                           "level 5, level 6, level 7, level 8, level 9, level 10 (see the table)"));
}

namespace {

// A mini-game's own strategy, registered the way one is: it keeps tapping
// "Toggle".
class LabStrategy final : public autoplay::Strategy {
 public:
  void Play(autoplay::Turn& turn) override {
    if (turn.hand.busy()) return;
    if (const autoplay::Tappable* t = turn.view.FindTappable("Toggle")) turn.hand.TapAfterPause(*t);
  }
};

const autoplay::StrategyRegistration lab("Lab", [] { return std::make_unique<LabStrategy>(); });

Clicks g_toggles;

// "Toggle" shows "Extra" at its first click; later clicks change nothing.
void BuildLab(bool eventSystem) {
  MakeCameraAndEvents(eventSystem);
  SceneObject* canvas = MakeCanvas("Canvas");
  Button* extra = MakeButton("Extra", canvas, {900, 300});
  extra->gameObject().SetActive(false);
  Ref<SceneObject> shown(&extra->gameObject());
  MakeButton("Toggle", canvas, {300, 300}, [shown] {
    ++g_toggles.count;
    if (shown) shown->SetActive(true);
  });
}

}  // namespace

TEST(Autoplayer, AnInputThatChangedTheScreenStartsTheMinuteAgain) {
  SceneManager::Register("Lab", [] { BuildLab(true); });
  SceneManager::Register("Level1", [] {});
  ASSERT_TRUE(SceneManager::LoadScene("Lab"));
  Autoplayer player(Asked(), 1, kSteady);
  ASSERT_TRUE(player.Start());
  // Chosen after frame 1, tapped after frame 31, clicked in frame 32: the
  // extra button shows then. Every later tap changes nothing.
  EXPECT_EQ(PlayFor(player, 10000), 32 + 3600);
  EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Stuck);
  EXPECT_GT(g_toggles.count, 30);
}

TEST(Autoplayer, ActsThroughThePointerOnly) {
  // Without an event system nothing delivers the pointer to the button: the
  // player's taps go out but cannot click it.
  SceneManager::Register("Lab", [] { BuildLab(false); });
  SceneManager::Register("Level1", [] {});
  ASSERT_TRUE(SceneManager::LoadScene("Lab"));
  Autoplayer player(Asked(), 1, kSteady);
  ASSERT_TRUE(player.Start());
  EXPECT_EQ(PlayFor(player, 10000), 3600);
  EXPECT_GT(player.hand().inputs(), 30);
  EXPECT_EQ(Pointer::pressPosition(), (Vector2{300, 300}));
  EXPECT_EQ(g_toggles.count, 0);
}

TEST(Autoplayer, NeverClicksThroughAPanelThatCoversTheButton) {
  std::string mode;
  SceneManager::Register("MainMenu", [&mode] {
    BuildMenu(&mode);
    MakePanel("Blocker", MakeCanvas("Popup", 100), {640, 360}, {1280, 720});
  });
  SceneManager::Register("Map", [] {});
  SceneManager::Register("Level1", [] {});
  ASSERT_TRUE(SceneManager::LoadScene("MainMenu"));
  Autoplayer player(Asked(), 1, kSteady);
  ASSERT_TRUE(player.Start());
  EXPECT_EQ(PlayFor(player, 10000), 3600);
  EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Stuck);
  EXPECT_EQ(player.hand().inputs(), 0);
  EXPECT_EQ(mode, "");
  // Once the panel goes, the same run taps through to the map.
  World::DestroyImmediate(SceneObject::Find("Popup"));
  Autoplayer again(Asked("Map"), 1, kSteady);
  ASSERT_TRUE(again.Start());
  PlayFor(again, 300);
  EXPECT_EQ(again.outcome(), Autoplayer::Outcome::Reached);
  EXPECT_EQ(mode, "easy");
}

TEST(Autoplayer, OpensThePauseDialogueOnceAndClosesEveryPauseDialogueItMeets) {
  int pauses = 0, resumes = 0;
  SceneManager::Register("Level1", [&] {
    MakeCameraAndEvents();
    SceneObject* canvas = MakeCanvas("LevelCanvas");
    SceneObject* panel = MakePanel("PausePanel", canvas, {640, 360}, {400, 300});
    MakeButton("PauseButton", canvas, {60, 660}, [&pauses, panel] {
      ++pauses;
      panel->SetActive(true);
    });
    MakeButton("ResumeButton", panel, {200, 150}, [&resumes, panel] {
      ++resumes;
      panel->SetActive(false);
    });
    panel->SetActive(false);
    // The dialogue opens again by itself (a back key), and the level ends.
    auto* again = SceneObject::Create("BackKey")->AddComponent<ShowOnceAt>();
    again->target = Ref<SceneObject>(panel);
    again->seconds = 4.5;
    Button* next = MakeButton("NextButton", canvas, {1000, 200}, [] { SceneManager::LoadScene("Map"); });
    next->gameObject().SetActive(false);
    auto* end = SceneObject::Create("End")->AddComponent<ShowAfter>();
    end->target = Ref<SceneObject>(&next->gameObject());
    end->seconds = 8;
  });
  SceneManager::Register("Map", [] {});
  ASSERT_TRUE(SceneManager::LoadScene("Level1"));
  Autoplayer player(Asked("Map"), 1, kSteady);
  ASSERT_TRUE(player.Start());
  PlayFor(player, 1200);
  EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Reached);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 2);
}

namespace {

Clicks g_premium;

// The map with a premium level button: a tap opens "PremiumGame" when
// `opens`, else does nothing (a rewarded video that cannot show).
void RegisterPremiumMap(bool opens) {
  SceneManager::Register("Map", [opens] {
    BuildMap(3, 1, 0);
    MakeButton("PremiumButton", SceneObject::Find("MapCanvas"), {1100, 650}, [opens] {
      ++g_premium.count;
      if (opens) SceneManager::LoadScene("PremiumGame");
    });
  });
  SceneManager::Register("PremiumGame", [] {});
  SceneManager::Register("Level1", [] {});
}

}  // namespace

TEST(Autoplayer, APaintingRunTapsThePremiumLevelInsteadOfTheLevelWithTheHalo) {
  RegisterPremiumMap(true);
  ASSERT_TRUE(SceneManager::LoadScene("Map"));
  Autoplayer player(Asked("PremiumGame"), 1, kSteady);
  ASSERT_TRUE(player.Start());
  // Chosen after frame 1, tapped after frame 31, the scene loaded in frame 32.
  EXPECT_EQ(PlayFor(player, 3000), 32);
  EXPECT_EQ(player.Finish(), 0);
  EXPECT_EQ(g_premium.count, 1);
}

TEST(Autoplayer, APremiumLevelThatDoesNotOpenEndsTheRunAtOnceWithTheReason) {
  RegisterPremiumMap(false);
  ASSERT_TRUE(SceneManager::LoadScene("Map"));
  LogCapture log;
  Autoplayer player(Asked("PremiumGame"), 1, kSteady);
  ASSERT_TRUE(player.Start());
  // Chosen after frames 1 and 301 (five seconds apart), each tapped half a
  // second later; five seconds after the second choice the child gives up,
  // long before the stuck minute.
  EXPECT_EQ(PlayFor(player, 10000), 601);
  EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Stuck);
  EXPECT_EQ(player.Finish(), Autoplayer::kExitStuck);
  EXPECT_EQ(g_premium.count, 2);
  EXPECT_TRUE(log.Contains("autoplay: cannot reach scene PremiumGame from scene Map: the premium level opens only "
                           "after a rewarded video, and none showed after 2 taps on PremiumButton (frame 601)"));
}

namespace {

// A test ad drawn by the GUI pass, as the test provider draws it.
class TestAd final : public Component, public engine::GuiClient {
 public:
  bool rewarded = false;
  std::string pressed;

 protected:
  void OnGUI() override {
    if (!pressed.empty()) return;
    const std::string kind = rewarded ? "Rewarded Video Ad" : "Interstitial Ad";
    if (engine::Gui::Button({0, 0, 1280, 360}, " Close\n\n" + kind)) pressed = "Close";
    if (rewarded && engine::Gui::Button({0, 360, 1280, 360}, " Complete\n\n" + kind)) pressed = "Complete";
  }
};

}  // namespace

TEST(Autoplayer, ClosesATestInterstitialAndWatchesARewardedVideoToItsEnd) {
  for (bool rewarded : {false, true}) {
    SceneManager::Register("Level1", [rewarded] {
      MakeCameraAndEvents();
      SceneObject::Create("Ad")->AddComponent<TestAd>()->rewarded = rewarded;
    });
    SceneManager::Register("Map", [] {});
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    LogCapture log;
    Autoplayer player(Asked("Map"), 1, kSteady);
    ASSERT_TRUE(player.Start());
    PlayFor(player, 120);
    auto* ad = SceneObject::Find("Ad")->GetComponent<TestAd>();
    EXPECT_EQ(ad->pressed, rewarded ? "Complete" : "Close");
    EXPECT_TRUE(log.Contains(rewarded ? "autoplay: a test rewarded video is up in scene Level1"
                                      : "autoplay: a test interstitial is up in scene Level1"));
  }
}
