// The runner as a child plays it: a tap whenever a toy comes close, until
// the heap ends the game; then the result panel and the closing shorts, and
// the map. And the child who never taps: the hits use up the tries.
#include <gtest/gtest.h>

#include "support/PlayerBoot.h"

#include <cstdio>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Startup.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/PointerRaycast.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/QEVSettings.h"
#include "game/minigames/runner/GRunnerLogic.h"
#include "game/minigames/runner/PlayerShortsControl.h"
#include "game/minigames/runner/Toy.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

// The tests boot the game the way the player does, switch to the GRunner scene and step the world
// at a fixed 60 frames a second until that scene is left. SetUp finds the runner's logic and its
// character, Play drives the frames and gathers what could be seen into a Watch, and the tests
// compare that Watch and the saved prefs with what one way of playing must give. Play can run up
// to the moment the scene goes away, so the refs from SetUp are tested again after each step
// before they are used.
constexpr float kFrame = 1.0f / 60.0f;
// The character's half width and a toy's; the heap is 2 units wide.
constexpr float kPlayerHalf = 0.4f;

class GRunnerSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1280, 720);
    ASSERT_NO_FATAL_FAILURE(BootAsThePlayer());
    // The switch that boot started has to end, plus 60 frames (one second), before the next switch
    // is asked for.
    RunSwitch();
    ASSERT_TRUE(QEV::SceneManagement::SceneLoaderBase::SwitchToScene("GRunner"));
    StepUntilSwitched(kFrame);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "GRunner");
    engine::SceneObject* controller = engine::SceneObject::Find("GameController");
    ASSERT_NE(controller, nullptr);
    logic_ = controller->GetComponent<QEV::GRunnerLogic>();
    ASSERT_TRUE(logic_);
    player_ = logic_->player;
    ASSERT_TRUE(player_);
  }

  static void RunSwitch() {
    StepUntilSwitched(kFrame);
    engine::World::RunFrames(60, kFrame);
  }

  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

  // What the child sees of the runner each frame until the map shows.
  struct Watch {
    int frames = 0;
    int taps = 0;
    bool panelShown = false;
    bool skipShown = false;
    // Both -1 values mean "not seen yet". For the tries that matters, because 0 is a real result:
    // the child who never taps ends on it.
    int triesLeft = -1;
    int gameOverFrame = -1;
    std::vector<std::string> shorts;
  };

  // Plays frame by frame; with `jump` a tap on the character whenever a
  // toy's near edge is 0.6 to 1.6 units ahead of the character.
  Watch Play(bool jump) {
    // The loop stops at 8000 frames, about 133 seconds of game time, so a runner that never ends
    // fails the check for the map instead of hanging the test run.
    Watch watch;
    std::string lastShort;
    for (; watch.frames < 8000 && Active() == "GRunner"; ++watch.frames) {
      if (jump && player_ && player_->gameObject().activeInHierarchy() && !player_->isGameOver()) {
        const engine::Vector3 at = player_->transform().position();
        // The list is copied so that the heap can be added as one more thing to jump over without
        // changing the logic's own list.
        std::vector<engine::Ref<QEV::Toy>> toys = logic_->toys;
        toys.push_back(logic_->duckHeap);
        for (const auto& toy : toys) {
          if (!toy || !toy->gameObject().activeInHierarchy() || !toy->gameObject().CompareTag("Toy")) continue;
          // The gap runs from the character's front edge to the toy's near edge. With the
          // character at x = 1 and a toy at x = 3 it is 3 - 0.3 - 1.4 = 1.3, inside the window, so
          // a tap is due; the heap at x = 3 gives about 0.6, the very edge of the window.
          const float half = toy->isHeap ? 1.0f : 0.3f;
          const float gap = toy->transform().position().x - half - (at.x + kPlayerHalf);
          // A toy stays inside the window for several frames; asking for a grounded character
          // keeps the loop from tapping again in mid-jump.
          if (gap > 0.6f && gap < 1.6f && player_->isGrounded()) {
            const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({at.x, at.y + 1, 0});
            EXPECT_TRUE(engine::PointerRaycast::UI({s.x, s.y}).empty());
            engine::Pointer::Tap({s.x, s.y});
            ++watch.taps;
            break;
          }
        }
      }
      if (QEV::SceneManagement::SceneLoaderBase::IsLoadingLevel() && watch.frames % 30 == 29) TapTestAdClose();
      engine::World::Step(kFrame);
      // The step may have finished the switch. Leaving here keeps the last values seen in the
      // runner and does not touch its objects again.
      if (Active() != "GRunner") break;
      // Once set, the flags stay set, so a panel or button that is gone again by the end still
      // counts as seen.
      if (logic_ && logic_->_resultPanel && logic_->_resultPanel->shown()) watch.panelShown = true;
      if (player_ && player_->SkipButton && player_->SkipButton->activeSelf()) watch.skipShown = true;
      if (player_) watch.triesLeft = player_->triesLeft();
      if (player_ && player_->isGameOver() && watch.gameOverFrame < 0) watch.gameOverFrame = watch.frames;
      if (player_ && player_->isGameOver()) {
        const int i = player_->currentAnimator();
        const auto& animators = player_->shortAnimators();
        // The index is checked against the list because it may stand past the last animator. A
        // state is noted only when it differs from the one before, so a short that plays for many
        // frames appears once.
        if (i < static_cast<int>(animators.size()) && animators[i]) {
          const std::string state = animators[i]->GetCurrentAnimatorStateInfo(0).name;
          if (state != lastShort) watch.shorts.push_back(lastShort = state);
        }
      }
    }
    // The loop can end while a switch is still running; finishing it lets the tests read a settled
    // active scene.
    if (QEV::SceneManagement::SceneLoaderBase::IsLoadingLevel()) StepUntilSwitched(kFrame);
    return watch;
  }

  testsupport::TempDataDir dir_;
  engine::LogCapture log_;
  engine::Ref<QEV::GRunnerLogic> logic_;
  engine::Ref<QEV::PlayerShortsControl> player_;
};

// The whole list is compared, so the order counts as well as the names, and both ways of playing
// must show the same six.
const std::vector<std::string> kShorts = {"short_005", "short_006", "short_007",
                                          "short_008", "short_009", "short_010"};

TEST_F(GRunnerSceneTest, AChildWhoJumpsEveryToyLastsToTheHeapAndEndsOnTheMapWithFiveStars) {
  Watch watch = Play(true);
  EXPECT_EQ(Active(), "Map");
  EXPECT_GT(watch.taps, 8);
  EXPECT_EQ(watch.triesLeft, QEV::GRunnerLogic::tries);
  std::printf("runner: game over after %d frames, the map after %d\n", watch.gameOverFrame, watch.frames);
  EXPECT_TRUE(watch.panelShown);
  EXPECT_TRUE(watch.skipShown);
  EXPECT_EQ(watch.shorts, kShorts);
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars2"), 5);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level"), 3);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log_.Problems().empty()) << log_.Problems().front().message;
}

TEST_F(GRunnerSceneTest, AChildWhoNeverTapsIsHitUntilTheTriesAreGoneAndStillReachesTheMap) {
  Watch watch = Play(false);
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(watch.taps, 0);
  // With no tries left the level still counts as played: the same panel and shorts follow, and one
  // star is saved.
  EXPECT_EQ(watch.triesLeft, 0);
  std::printf("runner: game over after %d frames, the map after %d\n", watch.gameOverFrame, watch.frames);
  EXPECT_TRUE(watch.panelShown);
  EXPECT_EQ(watch.shorts, kShorts);
  // Four toys, about two seconds apart, end the game long before the heap.
  const int stars = engine::Prefs::GetInt("LevelStars2");
  EXPECT_EQ(stars, 1);
  EXPECT_TRUE(log_.Problems().empty()) << log_.Problems().front().message;
}

}  // namespace
}  // namespace contenttest
