// The toy runner: its star table and tries, toys sliding into the character
// through Box2D contacts on the simulated clock, the jump from injected
// pointer input, the heap, and the closing shorts that end on the map.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio/AudioController.h"
#include "content/templates/ResultPanel.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRaycast.h"
#include "game/GameSceneTest.h"
#include "game/minigames/runner/GRunnerLogic.h"
#include "game/minigames/runner/PlayerShortsControl.h"
#include "game/minigames/runner/Toy.h"
#include "game/pieces/Fader.h"

namespace gametest {
namespace {

using QEV::GRunnerLogic;
using QEV::PlayerShortsControl;
using QEV::Toy;
using QEV::Audio::AudioController;

constexpr float kGroundY = -2.5f;
constexpr float kPlayerX = -5;

TEST(RunnerStarsTest, StarsByTimeAtTheBoundaries) {
  struct Case {
    float elapsed;
    int stars;
  };
  // D = 30: strict comparisons with 28, 26, 24 and 22.
  const std::vector<Case> cases = {{31.5f, 5}, {28.01f, 5}, {28, 4}, {26.01f, 4}, {26, 3}, {24.01f, 3}, {24, 2},
                                   {22.01f, 2}, {22, 1},     {3, 1},   {0, 1}};
  for (const Case& c : cases) EXPECT_EQ(GRunnerLogic::StarsFor(c.elapsed, 30), c.stars) << c.elapsed;
  // A toy phase of 2 s: the heap's first moment is already worth 4 stars.
  EXPECT_EQ(GRunnerLogic::StarsFor(0, 2), 4);
  EXPECT_EQ(GRunnerLogic::StarsFor(0.01f, 2), 5);
}

class RunnerTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    BootToFirstScene();
    engine::Screen::SetResolution(1280, 720);
    engine::Random::Seed(7);
    for (const auto& [name, length] : std::vector<std::pair<std::string, float>>{
             {"CutScene_3", 1.0f}, {"CutScene_4", 1.0f}, {"n_c_1-3", 1.0f}, {"ol_c_1-31", 1.0f},
             {"ol_c_1-32", 1.0f},  {"GRun", 0.96f},      {"GJump", 0.42f}, {"tb_c_1-1", 1.2f},
             {"n_c_1-4", 1.0f},    {"ol_c_1-1", 1.0f},   {"ol_c_1-2", 1.0f}, {"ol_c_1-3", 1.0f},
             {"Loop_1", 40.0f},    {"Loop_2", 40.0f},    {"Loop_3", 40.0f}, {"fanfar", 1.0f},
             {"moneta", 0.6f}})
      AddClip(name, length);
    auto* camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(5.4f);
  }

  static engine::SceneObject* Sprite(const std::string& name, engine::Vector3 at) {
    auto* object = engine::SceneObject::Create(name);
    object->transform().SetPosition(at);
    object->AddComponent<engine::SpriteRenderer>();
    return object;
  }

  static void Trigger(engine::SceneObject& object, engine::Vector2 size) {
    object.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = object.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset({0, size.y / 2});
    box->SetIsTrigger(true);
  }

  // A toy of 0.6 units standing on the ground at `x` (the heap: 2 x 4).
  static Toy* MakeToy(const std::string& name, float x, bool heap = false, float heapHeight = 4) {
    auto* object = Sprite(name, {x, kGroundY, 0});
    object->SetTag("Toy");
    Trigger(*object, heap ? engine::Vector2{2, heapHeight} : engine::Vector2{0.6f, 0.6f});
    auto* toy = object->AddComponent<Toy>();
    toy->isHeap = heap;
    return toy;
  }

  // The character at (-5, -2.5): a 0.8 x 1.8 trigger with the running
  // animator on its first child and six shorts of 0.5 s each.
  PlayerShortsControl* MakePlayer() {
    auto* object = engine::SceneObject::Create("Player");
    object->transform().SetPosition({kPlayerX, kGroundY, 0});
    auto* runner = Sprite("Runner", {kPlayerX, kGroundY, 0});
    runner->transform().SetParent(&object->transform(), true);
    auto* animator = runner->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Parse(
        "Runner", R"({"clips": {"run": 0.4, "jump": 0.5}, "parameters": {"isJump": "bool"},
          "layers": [{"states": {"run": {"loop": true}, "jump": {"loop": true}},
          "transitions": [{"from": "run", "to": "jump", "conditions": ["isJump"]},
                          {"from": "jump", "to": "run", "conditions": ["!isJump"]}]}]})"));
    Trigger(*object, {0.8f, 1.8f});
    auto* control = object->AddComponent<PlayerShortsControl>();
    control->jumpForce = 3;
    control->_nextScene = QEV::Scenes::Map;
    auto* particle = engine::SceneObject::Create("StumbleParticle");
    control->stumbleParticle = particle->AddComponent<engine::ParticleSystem>();
    control->stumbleParticle->SetPlayOnAwake(false);
    for (int i = 0; i < 2; ++i) control->toyForFall.emplace_back(Sprite("FallToy" + std::to_string(i), {-5, 0, 0}));
    auto* zoom = engine::SceneObject::Create("Zoom");
    zoom->transform().SetPosition({-5, -1, -10});
    control->zoomCameraPosition = &zoom->transform();
    auto* skip = engine::SceneObject::CreateUI("SkipButton");
    skip->SetActive(false);
    control->SkipButton = skip;
    auto* flash = engine::SceneObject::CreateUI("StumblePanel");
    control->StumblePanel = flash->AddComponent<engine::Image>();
    control->StumblePanel->SetColor({1, 0, 0, 0});
    for (int i = 5; i <= 10; ++i) {
      const std::string state = "short_0" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      auto* shortObject = engine::SceneObject::Create("Short" + std::to_string(i));
      shortObject->SetActive(false);
      AddAnimator(*shortObject, R"({")" + state + R"(": 0.5})", R"({")" + state + R"(": {}})");
      control->_short.emplace_back(shortObject);
    }
    return control;
  }

  // The logic with an intro of 1 s, a toy phase of `distance` seconds, the
  // given pool, the heap and a result panel.
  GRunnerLogic* MakeLogic(PlayerShortsControl* player, std::vector<Toy*> pool, Toy* heap, int distance) {
    auto* intro = engine::SceneObject::Create("StartScene");
    AddAnimator(*intro, R"({"intro": 1.0})", R"({"intro": {}})");
    auto* fader = Sprite("Fader", {0, 0, 0});
    fader->GetComponent<engine::SpriteRenderer>()->SetColor({0, 0, 0, 0});
    fader->AddComponent<QEV::Fader>();
    auto* logic = engine::SceneObject::Create("GameController")->AddComponent<GRunnerLogic>();
    logic->toySprites = {engine::Sprite::Create(engine::Texture2D::CreateFlat(2, 2, {255, 0, 0, 255}), {0, 0, 2, 2},
                                                {0.5f, 0}, 100)};
    for (Toy* toy : pool) logic->toys.emplace_back(toy);
    logic->duckHeap = heap;
    logic->player = player;
    logic->fiveStarsDistance = distance;
    logic->_startScene = intro->GetComponent<engine::Animator>();
    content::templates::ResultPanelSetup setup;
    setup.levelNumber = 2;
    setup.nextScene = "Map";
    setup.moveHorizontal = true;
    logic->_resultPanel = content::templates::InstantiateResultPanel(setup);
    if (player) player->game2Logic = logic;
    return logic;
  }

  static void Frames(int n) { engine::World::RunFrames(n, scenetest::kFrame); }
  static engine::Vector2 ScreenOf(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  engine::LogCapture log_;
};

TEST_F(RunnerTest, TriesComeFromTheAgeCategoryBeforeTheCharacterReadsThem) {
  struct Case {
    bool stored;
    int age;
    int tries;
  };
  for (const Case& c : std::vector<Case>{{false, 0, 3}, {true, 0, 3}, {true, 1, 2}, {true, 2, 2}, {true, -1, 2}}) {
    if (c.stored) engine::Prefs::SetInt("age_category", c.age);
    else engine::Prefs::DeleteKey("age_category");
    EXPECT_EQ(GRunnerLogic::TriesForAge(), c.tries) << c.stored << " " << c.age;
  }
  // The character is made (and starts) before the logic, and the process's
  // tries still say 3: it must take the 2 of its own level.
  engine::Prefs::SetInt("age_category", 1);
  GRunnerLogic::tries = 3;
  PlayerShortsControl* player = MakePlayer();
  MakeLogic(player, {}, MakeToy("Heap", 13.5f, true), 30);
  Frames(1);
  EXPECT_EQ(player->triesLeft(), 2);
  EXPECT_EQ(GRunnerLogic::tries, 2);
  EXPECT_TRUE(AudioController::IsSoundPlaying("GRun"));
}

TEST_F(RunnerTest, AToySlidesAtTheBackgroundSpeedAndWaitsOnTheRight) {
  Toy* toy = MakeToy("Toy", 0);
  Frames(1);
  toy->MoveToy();
  EXPECT_TRUE(toy->isMoving);
  EXPECT_FLOAT_EQ(toy->speed, 11);
  // 12 units at 11 units a second: 1.0909 s, the 66th frame.
  Frames(65);
  EXPECT_TRUE(toy->isMoving);
  EXPECT_NEAR(toy->transform().position().x, -11 * 65 / 60.0f, 1e-3f);
  Frames(1);
  EXPECT_FALSE(toy->isMoving);
  EXPECT_EQ(toy->transform().position(), (engine::Vector3{13.5f, kGroundY, 0}));
}

// A toy launched from x = 0 meets the character's box at x = -4.3 (0.3 + 0.4
// units from the centres), after 4.3 / 11 s; the contact is seen at the first
// fixed step after that.
TEST_F(RunnerTest, AToyThatHitsTakesATryAndTheLastHitEndsTheGame) {
  engine::Prefs::SetInt("age_category", 1);  // 2 tries
  PlayerShortsControl* player = MakePlayer();
  Toy* toy = MakeToy("Toy", 0);
  GRunnerLogic* logic = MakeLogic(player, {}, MakeToy("Heap", 30, true), 30);
  Frames(1);
  ASSERT_EQ(player->triesLeft(), 2);

  const engine::Ref<engine::SceneObject> firstFall = player->toyForFall.front();
  for (int hit = 1; hit <= 3; ++hit) {
    toy->transform().SetPosition({0, kGroundY, 0});
    toy->MoveToy();
    const int start = FrameCount();
    ASSERT_TRUE(RunUntil([&] { return player->triesLeft() < 3 - hit || player->isGameOver(); }, 120));
    // 4.3 / 11 = 0.391 s: the fixed step at 0.40 s, in the 24th frame.
    EXPECT_EQ(FrameCount() - start, 25) << hit;
    EXPECT_TRUE(AudioController::IsSoundPlaying("tb_c_1-1", QEV::Audio::StreamGroup::VOICE));
    if (hit < 3) {
      EXPECT_EQ(player->triesLeft(), 2 - hit);
      EXPECT_FALSE(player->isGameOver());
      EXPECT_TRUE(player->stumbleParticle->isPlaying());
      EXPECT_FALSE(AudioController::IsSoundPlaying("GRun"));
      // The flash rises for 0.1 s, then fades out over 0.8 s.
      Frames(6);
      EXPECT_GT(player->StumblePanel->color().a, 0.5f);
      ASSERT_TRUE(RunUntil([&] { return !toy->isMoving; }, 200));
      Frames(60);  // the flash has faded; "GJump" played and the run sound is back
      EXPECT_FLOAT_EQ(player->StumblePanel->color().a, 0);
      EXPECT_TRUE(AudioController::IsSoundPlaying("GRun"));
    }
  }
  // One toy fell off at each of the two hits that took a try.
  EXPECT_TRUE(player->toyForFall.empty());
  EXPECT_EQ(firstFall->transform().position(), (engine::Vector3{-15, -3, 0}));

  EXPECT_TRUE(player->isGameOver());
  EXPECT_FALSE(player->GetComponent<engine::Collider2D>());
  EXPECT_FALSE(player->GetComponent<engine::Rigidbody2D>());
  EXPECT_FALSE(toy->GetComponent<engine::Collider2D>());
  EXPECT_FALSE(AudioController::IsSoundPlaying("GRun"));
  EXPECT_FALSE(player->controlledAnimator->gameObject().activeSelf());
  EXPECT_TRUE(player->SkipButton->activeSelf());
  EXPECT_TRUE(logic->isGameEnd);
  EXPECT_EQ(logic->countOfStars(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level"), 2);
  // The panel comes 0.2 + 1 s after the end.
  Frames(71);
  EXPECT_FALSE(logic->_resultPanel->shown());
  Frames(1);
  EXPECT_TRUE(logic->_resultPanel->shown());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars2"), 1);
}

TEST_F(RunnerTest, ATapJumpsForHalfASecondAndTheToySlidesUnder) {
  PlayerShortsControl* player = MakePlayer();
  Toy* toy = MakeToy("Toy", 0);
  MakeLogic(player, {}, MakeToy("Heap", 30, true), 30);
  Frames(1);
  const int tries = player->triesLeft();

  // The point tapped is the character itself; nothing on the screen's UI is
  // over it.
  const engine::Vector2 point = ScreenOf({kPlayerX, kGroundY + 1, 0});
  EXPECT_TRUE(engine::PointerRaycast::UI(point).empty());
  toy->MoveToy();
  // The toy's near edge is 1.5 units from the character's when the jump begins.
  Frames(20);
  engine::Pointer::Tap(point);
  Frames(1);
  const int pressed = FrameCount();
  EXPECT_FALSE(player->isGrounded());
  EXPECT_TRUE(player->controlledAnimator->GetBool("isJump"));
  EXPECT_FALSE(AudioController::IsSoundPlaying("GRun"));
  Frames(15);
  EXPECT_NEAR(player->transform().position().y, kGroundY + 3, 1e-4f);
  Frames(14);
  EXPECT_FALSE(player->isGrounded());
  Frames(1);
  EXPECT_EQ(FrameCount() - pressed, 30);
  EXPECT_TRUE(player->isGrounded());
  EXPECT_FALSE(player->controlledAnimator->GetBool("isJump"));
  EXPECT_EQ(player->transform().position(), (engine::Vector3{kPlayerX, kGroundY, 0}));
  ASSERT_TRUE(RunUntil([&] { return !toy->isMoving; }, 200));
  EXPECT_EQ(player->triesLeft(), tries);
  Frames(30);
  EXPECT_TRUE(AudioController::IsSoundPlaying("GRun"));

  // Without the tap the same toy hits.
  toy->transform().SetPosition({0, kGroundY, 0});
  toy->MoveToy();
  ASSERT_TRUE(RunUntil([&] { return !toy->isMoving; }, 200));
  EXPECT_EQ(player->triesLeft(), tries - 1);
  EXPECT_TRUE(log_.Problems().empty()) << log_.Problems().front().message;
}

TEST_F(RunnerTest, TheLauncherPollsAFullPoolAndSendsTheHeapAfterTheToyPhase) {
  std::vector<Toy*> pool = {MakeToy("Toy1", 13.5f), MakeToy("Toy2", 13.5f)};
  Toy* heap = MakeToy("Heap", 13.5f, true);
  GRunnerLogic* logic = MakeLogic(nullptr, pool, heap, 6);
  engine::SceneObject* shown = engine::SceneObject::Create("Game");
  shown->SetActive(false);
  logic->forActivate = {shown};
  Frames(1);
  const int begin = FrameCount();
  // The intro of 1 s: fade at 0.69 s, the game shows under it at 0.99 s.
  ASSERT_TRUE(RunUntil([&] { return shown->activeSelf(); }, 120));
  EXPECT_EQ(FrameCount() - begin, 60);
  EXPECT_FALSE(logic->_startScene->gameObject().activeSelf());
  // The lines of 1 s each, then the toy phase; its first line counts.
  ASSERT_TRUE(RunUntil([&] { return pool[0]->isMoving; }, 300));
  EXPECT_NEAR(engine::Time::time() - logic->timeOfPlay(), 1.0f, 1.5f / 60);
  ASSERT_TRUE(RunUntil([&] { return pool[1]->isMoving; }, 300));
  // Both out: nothing else launches until the first is back on the right.
  ASSERT_TRUE(RunUntil([&] { return !pool[0]->isMoving; }, 300));
  ASSERT_TRUE(RunUntil([&] { return heap->isMoving || pool[0]->isMoving; }, 300));
  ASSERT_TRUE(RunUntil([&] { return heap->isMoving; }, 600));
  EXPECT_GE(engine::Time::time() - logic->timeOfPlay(), 6.0f);
  EXPECT_LT(engine::Time::time() - logic->timeOfPlay(), 6.0f + 2.5f + 1.5f / 60);
}

TEST_F(RunnerTest, TheHeapsContactEndsTheGameWithFiveStarsWhateverTheTriesLeft) {
  PlayerShortsControl* player = MakePlayer();
  Toy* heap = MakeToy("Heap", 13.5f, true);
  GRunnerLogic* logic = MakeLogic(player, {MakeToy("Toy", 40)}, heap, 2);
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return heap->isMoving; }, 600));
  ASSERT_TRUE(RunUntil([&] { return player->isGameOver(); }, 600));
  EXPECT_EQ(player->triesLeft(), 3);
  EXPECT_TRUE(logic->isGameEnd);
  EXPECT_EQ(logic->countOfStars(), 5);
  // The heap stands still from 0.2 s after the end on.
  Frames(12);
  const engine::Vector3 at = heap->transform().position();
  EXPECT_GT(at.x, -12);
  Frames(60);
  EXPECT_EQ(heap->transform().position(), at);
  EXPECT_TRUE(heap->isMoving);
  EXPECT_TRUE(logic->_resultPanel->shown());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars2"), 5);
}

TEST_F(RunnerTest, AHeapJumpedOverStillEndsTheGame) {
  PlayerShortsControl* player = MakePlayer();
  Toy* heap = MakeToy("Heap", 13.5f, true, 0.5f);
  GRunnerLogic* logic = MakeLogic(player, {}, heap, 2);
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return heap->transform().position().x < -4.6f + 0.9f + 1; }, 900));
  engine::Pointer::Tap(ScreenOf({0, 0, 0}));
  ASSERT_TRUE(RunUntil([&] { return !heap->isMoving; }, 300));
  EXPECT_EQ(player->triesLeft(), 3);
  EXPECT_TRUE(player->isGameOver());
  EXPECT_TRUE(logic->isGameEnd);
  EXPECT_EQ(logic->countOfStars(), 5);
  EXPECT_TRUE(player->SkipButton->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return logic->_resultPanel->shown(); }, 120));
  EXPECT_TRUE(log_.Problems().empty()) << log_.Problems().front().message;
}

TEST_F(RunnerTest, TheClosingShortsPlayInOrderZoomTheCameraAndEndOnTheMap) {
  PlayerShortsControl* player = MakePlayer();
  MakeLogic(player, {}, MakeToy("Heap", 30, true), 30);
  Frames(1);
  engine::Camera* camera = engine::Camera::main();
  std::vector<std::pair<std::string, int>> states;
  std::string last;
  player->GameOver(nullptr);
  const int over = FrameCount();
  bool sizeAtOnce = false;
  bool cameraArrived = false;
  int lastLine = -1;
  bool lineBefore = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const int i = player->currentAnimator();
        const auto info = player->shortAnimators()[i]->GetCurrentAnimatorStateInfo(0);
        if (info.name != last && player->_short[i]->activeSelf()) {
          last = info.name;
          states.emplace_back(last, FrameCount() - over);
          if (last == "short_005") sizeAtOnce = camera->orthographicSize() == 3;
          if (last == "short_010") lineBefore = AudioController::IsSoundPlaying("ol_c_1-3");
        }
        const engine::Vector3 p = camera->transform().position();
        // The close-up move of 0.6 s goes on into the next short.
        if (FrameCount() - over == 35) cameraArrived = p.x > -5;
        if (FrameCount() - over == 36) cameraArrived = cameraArrived && p == engine::Vector3{-5, -1, -10};
        if (lastLine < 0 && AudioController::IsSoundPlaying("ol_c_1-3")) lastLine = FrameCount() - over;
        return scenetest::SceneLoaderBase::IsLoadingLevel();
      },
      600));
  // Each short of 0.5 s ends 30 frames after it is played; the next one is
  // played and current in that frame.
  const std::vector<std::pair<std::string, int>> expected = {
      {"short_005", 0}, {"short_006", 30}, {"short_007", 60}, {"short_008", 90}, {"short_009", 120}, {"short_010", 150}};
  EXPECT_EQ(states, expected);
  EXPECT_TRUE(sizeAtOnce);
  EXPECT_TRUE(cameraArrived);
  EXPECT_FALSE(lineBefore);
  // 0.4 s of real time after the last short began.
  EXPECT_EQ(lastLine, 150 + 24);
  EXPECT_EQ(camera->orthographicSize(), 5.4f);
  EXPECT_EQ(camera->transform().position(), (engine::Vector3{0, 0, -10}));
  EXPECT_EQ(player->transform().position(), (engine::Vector3{0, 0, 0}));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

}  // namespace
}  // namespace gametest
