// The room hosts: the set-up drawn from the stored mode, the lines and their
// order, the game held back until the talk ends, and the progress raised.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/platform/Prefs.h"
#include "game/menu/BufferManagerTwo.h"
#include "game/minigames/hiddenobjects/HOTestSupport.h"
#include "game/minigames/hiddenobjects/RoomHosts.h"
#include "game/pieces/Fader.h"

namespace hotest {
namespace {

using engine::Prefs;
using QEV::BufferManagerTwo;

// The 2 s length of this clip sets how long the intro lasts, and the frame counts in the tests
// rest on it.
constexpr const char* kIntro = R"({"clips": {"short": 2.0},
  "layers": [{"name": "Base Layer", "default": "short", "states": {"short": {}}}]})";
// Talk is the bool the tests read to see whether the character is speaking.
constexpr const char* kOllopi = R"({"clips": {"idle": 1.0}, "parameters": {"Talk": "bool", "Smile": "trigger"},
  "layers": [{"name": "Base Layer", "default": "idle", "states": {"idle": {"loop": true}}}]})";

class RoomHostsTest : public HOTest {
 protected:
  void SetUp() override {
    HOTest::SetUp();
    for (const auto& [clip, length] : std::vector<std::pair<const char*, float>>{
             {"CutScene_2", 2}, {"n_c_1-2", 2}, {"ol_c_1-28", 2}, {"ol_c_1-29", 2}, {"ol_c_1-30", 1},
             {"CutScene_5", 2}, {"n_c_1-5", 2}, {"ol_c_1-33", 2}, {"ol_c_1-34", 1}})
      AddClip(clip, length);
    // The two points are 6 units apart, so a tap on one 1 x 1 object cannot touch the other. One
    // Apple and one Ball fill them.
    spec.spawns = {{{-3, -2, 0}}, {{3, -2, 0}}};
    spec.tasks = {Task({{HOType::Apple, 1}, {HOType::Ball, 1}})};
    spec.targets = {{-5, 3, 0}, {5, 3, 0}};
    SceneObject* fader = SceneObject::Create("Fader");
    fader->AddComponent<engine::SpriteRenderer>()->SetColor({0, 0, 0, 0});
    fader->AddComponent<QEV::Fader>();
    SceneObject* ollopi = SceneObject::Create("Ollopi");
    // BuildRoom gives the host no pointer to this character; the tag is what marks it in the
    // scene.
    ollopi->SetTag("Player");
    player = ollopi->AddComponent<engine::Animator>();
    player->SetController(engine::AnimatorController::Parse("Ollopi", kOllopi));
  }

  // The room: host (inactive until wired) > Game (inactive) > manager; the
  // intro animator beside it; the game canvas hidden.
  template <class Host>
  Host* BuildRoom(bool autoLoad) {
    Build(autoLoad);
    SceneObject* hostObject = SceneObject::Create("Host");
    // Adding the component to an inactive object delays its start-up until the fields below are
    // set. Activating it earlier would run the host without its manager and animator.
    hostObject->SetActive(false);
    SceneObject* game = SceneObject::Create("Game");
    game->transform().SetParent(&hostObject->transform(), false);
    game->SetActive(false);
    // Under the inactive Game object the manager cannot start, even with autoLoad on, until the
    // host activates Game.
    manager->transform().SetParent(&game->transform(), false);
    SceneObject* intro = SceneObject::Create("Short");
    auto* animator = intro->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Parse("Short", kIntro));
    gameCanvas = SceneObject::Create("GameCanvas");
    gameCanvas->SetActive(false);
    auto* host = hostObject->AddComponent<Host>();
    host->_levelManager = manager;
    host->_gameCanvas = gameCanvas.get();
    // The hosts name their animator field differently. Because the condition depends on Host, the
    // branch not taken is discarded and need not compile for that host.
    if constexpr (std::is_same_v<Host, QEV::OllopRoomLogic>)
      host->_shortAnimator = animator;
    else
      host->_animator = animator;
    introObject = intro;
    // The host chooses its set-up during this call, so tests can check the level prototype's
    // settings as soon as BuildRoom returns.
    hostObject->SetActive(true);
    return host;
  }

  static bool Voice(const char* clip) { return Playing(clip, QEV::Audio::StreamGroup::VOICE); }
  // Frames until the game has started (its timer runs); the frames taken.
  int FramesUntilTheGameRuns(int limit = 2000) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (hud->GetTimer()->IsRunning()) return frame;
    }
    return -1;
  }

  engine::Animator* player = nullptr;
  engine::Ref<SceneObject> gameCanvas;
  engine::Ref<SceneObject> introObject;
};

TEST_F(RoomHostsTest, TheEasyModeTalksThreeLinesThenOpensATapGameByCountOf120Seconds) {
  BufferManagerTwo::SetVar(BufferManagerTwo::Vars::Age, 0);
  auto* host = BuildRoom<QEV::OllopRoomLogic>(false);
  EXPECT_EQ(Prefs::GetInt("Available Level"), 1);
  EXPECT_EQ(manager->level->gatherMode, GatherMode::Tap);
  EXPECT_EQ(manager->level->resultType, ResultType::ByCountCollected);
  EXPECT_EQ(manager->level->timeForPlay, 120);
  EXPECT_EQ(host->_age, 0);
  EXPECT_TRUE(Playing("CutScene_2", QEV::Audio::StreamGroup::FX));

  // The intro (2 s less 0.21 s), the fade (0.2 s), then the game objects.
  Frames(119);
  EXPECT_TRUE(introObject->activeSelf());
  Frames(1);
  EXPECT_FALSE(introObject->activeSelf());
  Frames(1);  // the manager sets the level up
  ASSERT_NE(Level(), nullptr);
  // Held back: nothing can be found during the talk.
  Frames(29);
  EXPECT_TRUE(Voice("ol_c_1-28"));
  EXPECT_TRUE(player->GetBool("Talk"));
  Tap(CopyOf(HOType::Apple));
  // A find would turn canMakeHint off, as the same tap does once the game runs, so true here shows
  // that the tap was ignored.
  EXPECT_TRUE(Level()->canMakeHint);
  // Each wait equals the length of the line now playing, 120, 120 and then 60 frames, so each
  // check falls at about the same point in the next line.
  Frames(120);
  EXPECT_TRUE(Voice("ol_c_1-29"));
  Frames(120);
  EXPECT_TRUE(Voice("ol_c_1-30"));
  EXPECT_FALSE(gameCanvas->activeSelf());
  Frames(60);
  EXPECT_TRUE(hud->GetTimer()->IsRunning());
  EXPECT_TRUE(gameCanvas->activeSelf());
  EXPECT_FALSE(player->GetBool("Talk"));
  EXPECT_TRUE(manager->canSpeak());
  Tap(CopyOf(HOType::Apple));
  EXPECT_FALSE(Level()->canMakeHint);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(RoomHostsTest, TheHardModeGetsTheHardSetUpAboutHalfTheTime) {
  BufferManagerTwo::SetVar(BufferManagerTwo::Vars::Age, 5);
  Build(false);
  int hard = 0;
  for (int load = 0; load < 40; ++load) {
    // The previous host may have left Dragging on the shared prototype. Resetting it makes sure
    // that a hard result counted below was set by this host.
    manager->level->gatherMode = GatherMode::Tap;
    SceneObject* hostObject = SceneObject::Create("Host");
    hostObject->SetActive(false);
    auto* host = hostObject->AddComponent<QEV::OllopRoomLogic>();
    host->_levelManager = manager;
    // Only start-up matters here: no frame runs in the loop, so neither the talk nor the manager
    // gets going.
    hostObject->SetActive(true);
    const QEV::HOLevel& level = *manager->level;
    if (level.gatherMode == GatherMode::Dragging) {
      ++hard;
      EXPECT_EQ(level.resultType, ResultType::ByTime);
      EXPECT_EQ(level.timeForPlay, 130);
      EXPECT_EQ(host->_age, 5);
    } else {
      EXPECT_EQ(level.resultType, ResultType::ByCountCollected);
      EXPECT_EQ(level.timeForPlay, 120);
      // The host's own _age follows the set-up it drew and not the stored 5, so an easy draw gives
      // 0.
      EXPECT_EQ(host->_age, 0);
    }
    engine::DestroyImmediate(hostObject);
  }
  // An even draw would give about 20 of 40, and 11 to 29 pass. The seed from SetUp keeps the count
  // the same on each run.
  EXPECT_GT(hard, 10);
  EXPECT_LT(hard, 30);
}

TEST_F(RoomHostsTest, WithNoModeStoredTheRoomPlaysItsDefaultAndAFinishedGameSkipsTheLines) {
  BufferManagerTwo::Clear();
  engine::Random::Seed(3);
  auto* host = BuildRoom<QEV::OllopRoomLogic>(false);
  // Either set-up is valid without a stored mode, so the test accepts both and checks only what
  // they share.
  EXPECT_TRUE(host->_age == 0 || host->_age == 5);
  Frames(150);  // the game objects are up, the first line plays
  ASSERT_TRUE(Voice("ol_c_1-28"));
  // Set while the first line is still playing. The second would be heard 120 frames later, so its
  // absence, with the timer running, shows that the remaining lines were dropped and the game
  // released.
  manager->IsComplete = true;
  Frames(120);
  EXPECT_FALSE(Voice("ol_c_1-29"));
  EXPECT_FALSE(Voice("ol_c_1-30"));
  EXPECT_TRUE(hud->GetTimer()->IsRunning());
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(RoomHostsTest, TheDadRoomRaisesTheProgressToThreeAndOpensPhrasesAfterItsLines) {
  // The stored value is raised to 3 but never lowered: 1 becomes 3, while 5 stays 5.
  for (const auto& [stored, expected] : {std::pair{1, 3}, std::pair{5, 5}}) {
    Prefs::SetInt("Available Level", stored);
    SceneObject* probe = SceneObject::Create("Probe");
    probe->SetActive(false);
    probe->AddComponent<QEV::DadRoomLogic>();
    // The probe has no manager or animator wired, so it is activated just for its start-up and
    // destroyed before any frame runs.
    probe->SetActive(true);
    EXPECT_EQ(Prefs::GetInt("Available Level"), expected);
    engine::DestroyImmediate(probe);
  }

  BuildRoom<QEV::DadRoomLogic>(true);
  EXPECT_TRUE(Voice("n_c_1-5"));
  // The intro (2 s less 0.3 s) and the fade (0.6 s).
  Frames(137);
  EXPECT_TRUE(introObject->activeSelf());
  Frames(1);
  EXPECT_FALSE(introObject->activeSelf());
  EXPECT_TRUE(gameCanvas->activeSelf());
  EXPECT_TRUE(Voice("ol_c_1-33"));
  Frames(1);  // the manager starts the game by itself
  EXPECT_TRUE(hud->GetTimer()->IsRunning());
  // Unlike in the other room, the game runs during the talk, and only the manager's own phrases
  // are held back until the lines end.
  EXPECT_FALSE(manager->canSpeak());
  // The first line began on frame 138 and lasts 120 frames, so the second starts on frame 258,
  // which is 139 + 119. It lasts 60 more, and phrases open on frame 318.
  Frames(119);
  EXPECT_TRUE(Voice("ol_c_1-34"));
  Frames(60);
  EXPECT_TRUE(manager->canSpeak());
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace hotest
