// The two room scenes as the content builds them, played to their result
// panels through injected input only, as a child would: wait for the game
// to open, tap covers away, then tap (or drag into a basket) each object the
// panel asks for; and a child who does nothing runs out of time.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/Lifecycle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerRaycast.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "framework/scenes/SceneTestSupport.h"
#include "game/menu/BufferManagerTwo.h"
#include "game/minigames/hiddenobjects/DragObject.h"
#include "game/minigames/hiddenobjects/HOManager.h"
#include "game/minigames/hiddenobjects/HidingPlace.h"
#include "game/minigames/hiddenobjects/HiddenObject.h"
#include "game/minigames/hiddenobjects/UIManager.h"

namespace hotest {
namespace {

using engine::Vector2;
using engine::Vector3;
using QEV::BufferManagerTwo;

class RoomScenesTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    engine::Prefs::Reload();  // from this test's own data folder
    SceneSwitchTest::SetUp();
    content::RegisterAll();
    // The clip catalogue, as the start-up entry sets it up in the game.
    QEV::LocalizationManager::Initialize(std::make_shared<QEV::LocalizationResources>(), QEV::Language::English);
  }

  void Enter(const std::string& scene, int age, uint64_t seed) {
    BootToFirstScene();
    BufferManagerTwo::SetVar(BufferManagerTwo::Vars::Age, age);
    engine::Random::Seed(seed);
    QEV::SceneManagement::SceneLoaderBase::SwitchToScene(scene);
    ASSERT_TRUE(Finish());
    ASSERT_EQ(Active(), scene);
  }

  static QEV::HOLevel* Level() {
    QEV::HOManager* manager = QEV::HOManager::Instance();
    return manager ? manager->GetCurrentLevel() : nullptr;
  }
  static QEV::ResultPanelUI* Panel() {
    QEV::UIManager* hud = QEV::UIManager::Instance();
    return hud ? hud->GetResultPanel() : nullptr;
  }
  static Vector2 Screen(Vector3 world) {
    const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  static bool GameOpen() {
    QEV::UIManager* hud = QEV::UIManager::Instance();
    return hud && hud->GetTimer() && hud->GetTimer()->IsRunning();
  }

  // One move of a child: a cover first, else the next findable object,
  // tapped or dragged to its basket. False when there is nothing to do.
  static bool PlayOneMove() {
    QEV::HOLevel* level = Level();
    if (!level) return false;
    for (const auto& cover : engine::Lifecycle::Subtree(level->gameObject())) {
      auto* place = cover ? cover->GetComponent<QEV::HidingPlace>() : nullptr;
      auto* box = cover ? cover->GetComponent<engine::BoxCollider2D>() : nullptr;
      if (place && box && box->isActiveAndEnabled() && place->spawn() && place->spawn()->hiddenObject) {
        engine::Pointer::Tap(Screen(cover->transform().position()));
        return true;
      }
    }
    for (const auto& copy : level->GetAllExistingHO()) {
      if (!copy || !copy->isActive || !copy->collider() || !copy->collider()->isActiveAndEnabled()) continue;
      const Vector3 at = copy->transform().position();
      if (copy->gather)
        engine::Pointer::Drag(Screen(at), Screen(copy->gather->targetPosition), 8);
      else
        engine::Pointer::Tap(Screen(at));
      return true;
    }
    return false;
  }

  // Plays until the result panel shows; the frames it took.
  static int PlayToTheEnd() {
    for (int frame = 0; frame < 60 * 200; ++frame) {
      if (Panel() && Panel()->shown()) return frame;
      if (GameOpen() && frame % 20 == 0) PlayOneMove();
      Frame();
    }
    return -1;
  }

  testsupport::TempDataDir data_;

  static void TapNext() {
    engine::Transform* next = Panel()->transform().Find("NextButton");
    ASSERT_NE(next, nullptr);
    const engine::Rect r = next->gameObject().rectTransform()->worldRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    ASSERT_TRUE(RunUntil([&] {
      const auto hits = engine::PointerRaycast::UI(centre);
      return !hits.empty() && hits.front().gameObject && hits.front().gameObject->transform().IsChildOf(next);
    }));
    engine::Pointer::Tap(centre);
    Frame();
  }
};

// On a wide and on a 4:3 screen: every object stays clear of the HUD.
class RoomScreensTest : public RoomScenesTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RoomScreensTest, TheOllopRoomInEasyModeIsPlayedByTapsToFiveStarsAndGoesOnToTheMap) {
  engine::Screen::SetResolution(GetParam().first, GetParam().second);
  Enter("OllopRoom", 0, 11);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level"), 1);
  // The intro and the talk first: nothing to find yet.
  ASSERT_TRUE(RunUntil([] { return Level() != nullptr; }));
  EXPECT_FALSE(GameOpen());
  ASSERT_TRUE(RunUntil(&GameOpen, 60 * 20));
  EXPECT_EQ(Level()->gatherMode, QEV::GatherMode::Tap);
  EXPECT_EQ(Level()->timeForPlay, 120);
  EXPECT_EQ(QEV::UIManager::Instance()->GetTopPanelCells().size(), 5u);

  ASSERT_GE(PlayToTheEnd(), 0);
  EXPECT_TRUE(Level()->isCompleted);
  EXPECT_TRUE(Level()->GetAllExistingHO().empty());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars1"), 5);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level"), 2);
  TapNext();
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_TRUE(log.Problems().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, RoomScreensTest, testing::Values(std::pair{1920, 1080}, std::pair{1024, 768}));

TEST_F(RoomScenesTest, TheOllopRoomInHardModeCanBeADraggingGameRatedByTime) {
  // This seed draws the hard set-up.
  Enter("OllopRoom", 5, 2);
  ASSERT_TRUE(RunUntil(&GameOpen, 60 * 20));
  ASSERT_EQ(Level()->gatherMode, QEV::GatherMode::Dragging);
  EXPECT_EQ(Level()->resultType, QEV::ResultType::ByTime);
  EXPECT_EQ(Level()->timeForPlay, 130);
  ASSERT_GE(PlayToTheEnd(), 0);
  EXPECT_TRUE(Level()->isCompleted);
  const int seconds = static_cast<int>(Level()->GetCompletedTime());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars1"), Level()->GetCurrentTask().GetResultStars(seconds, QEV::ResultType::ByTime));
  EXPECT_GE(engine::Prefs::GetInt("LevelStars1"), 4);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(RoomScenesTest, TheDadRoomIsPlayedByTapsAndAnIdleChildRunsOutOfTime) {
  engine::Prefs::SetInt("Available Level", 1);
  Enter("DadRoom", 0, 5);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level"), 3);
  ASSERT_TRUE(RunUntil(&GameOpen, 60 * 20));
  ASSERT_GE(PlayToTheEnd(), 0);
  EXPECT_TRUE(Level()->isCompleted);
  EXPECT_GE(engine::Prefs::GetInt("LevelStars3"), 4);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level"), 4);
  TapNext();
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");

  // Again, without a move: the 90 s run out.
  QEV::SceneManagement::SceneLoaderBase::SwitchToScene("DadRoom");
  ASSERT_TRUE(Finish());
  ASSERT_TRUE(RunUntil(&GameOpen, 60 * 20));
  ASSERT_TRUE(RunUntil([] { return Panel() && Panel()->shown(); }, 60 * 91));
  EXPECT_FALSE(Level()->isCompleted);
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars3"), 1);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(RoomScenesTest, NecessaryThingsAsksForOneThingAtATimeAndIsPlayedByTaps) {
  Enter("NecessaryThings", 0, 4);
  ASSERT_TRUE(RunUntil(&GameOpen, 60));
  ASSERT_EQ(QEV::UIManager::Instance()->GetTopPanelCells().size(), 1u);
  // A tap on a thing that is not asked for yet finds nothing.
  QEV::HiddenObject* other = nullptr;
  for (const auto& copy : Level()->GetAllExistingHO())
    if (copy && !copy->isActive && copy->collider()->isActiveAndEnabled()) other = copy.get();
  ASSERT_NE(other, nullptr);
  engine::Pointer::Tap(Screen(other->transform().position()));
  RunUntil([] { return false; }, 60);
  EXPECT_TRUE(Level()->canMakeHint);
  EXPECT_EQ(Level()->GetAllExistingHO().size(), 5u);

  ASSERT_GE(PlayToTheEnd(), 0);
  EXPECT_TRUE(Level()->isCompleted);
  EXPECT_GE(engine::Prefs::GetInt("LevelStars5"), 4);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level"), 6);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(RoomScenesTest, SpecialThingsFoundCompletelyGivesFiveStars) {
  Enter("SpecialThings", 0, 9);
  ASSERT_TRUE(RunUntil(&GameOpen, 60));
  EXPECT_EQ(QEV::UIManager::Instance()->GetTopPanelCells().size(), 5u);
  ASSERT_GE(PlayToTheEnd(), 0);
  EXPECT_TRUE(Level()->isCompleted);
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars7"), 5);
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace hotest

