// The two room scenes as the content builds them, played to their result
// panels through injected input only, as a child would: wait for the game
// to open, tap covers away, then tap (or drag into a basket) each object the
// panel asks for; and a child who does nothing runs out of time. Also what
// the child sees to tell things apart: the task panel's pictures and, when
// dragging, the baskets' badges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/Lifecycle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerRaycast.h"
#include "foundation/utils/EnumNames.h"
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

// The task panel shows each thing to find as its own picture in its own
// shape, darkened, and lit once it is found.
TEST_F(RoomScenesTest, TheTaskPanelShowsEachThingDarkenedInItsOwnShapeAndLitWhenFound) {
  Enter("OllopRoom", 0, 11);
  ASSERT_TRUE(RunUntil(&GameOpen, 60 * 20));
  const auto& cells = QEV::UIManager::Instance()->GetTopPanelCells();
  ASSERT_EQ(cells.size(), 5u);
  for (const auto& cell : cells) {
    ASSERT_TRUE(cell && cell->_hoImage);
    SCOPED_TRACE(QEV::EnumToString(cell->type));
    const QEV::HiddenObject* thing = nullptr;
    for (const auto& copy : Level()->GetAllExistingHO())
      if (copy && copy->type == cell->type) thing = copy.get();
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(cell->_hoImage->sprite().get(), thing->GetSprite().get()) << "its own picture";
    EXPECT_TRUE(cell->_hoImage->preserveAspect()) << "in its own shape, not the cell's";
    const engine::Color dim = cell->_hoImage->color();
    EXPECT_LT(dim.r, 1);
    EXPECT_GE(dim.r, 0.5f) << "darkened, not a silhouette";
    EXPECT_EQ(dim.r, dim.g);
    EXPECT_EQ(dim.g, dim.b);
    EXPECT_EQ(dim.a, 1);
  }
  ASSERT_GE(PlayToTheEnd(), 0);
  RunUntil([] { return false; }, 60);
  for (const auto& cell : cells) EXPECT_EQ(cell->_hoImage->color(), engine::Color::white()) << "lit when found";
  EXPECT_TRUE(log.Problems().empty());
}

// Dragged, each basket takes only some things: each carries a badge of its
// own colour, and each thing the badge of the basket that takes it, drawn
// just over the thing and with it wherever it goes. Tapped, there are none.
TEST_F(RoomScenesTest, DraggedEachThingShowsTheBadgeOfTheBasketThatTakesIt) {
  const auto badges = [] {
    std::vector<engine::SpriteRenderer*> out;
    for (const auto& object : engine::Lifecycle::Subtree(Level()->gameObject()))
      if (object && object->name() == "BasketMarkColour" && object->activeSelf())
        out.push_back(object->GetComponent<engine::SpriteRenderer>());
    return out;
  };
  const auto badgeAt = [&](Vector3 at) -> engine::SpriteRenderer* {
    for (engine::SpriteRenderer* badge : badges())
      if ((badge->transform().position() - at).magnitude() < 0.01f) return badge;
    return nullptr;
  };
  const auto corner = [](const engine::SpriteRenderer& sprite) {
    const engine::Bounds box = sprite.bounds();
    return Vector3{box.max().x, box.max().y, box.center.z};
  };

  Enter("OllopRoom", 5, 2);
  ASSERT_TRUE(RunUntil(&GameOpen, 60 * 20));
  ASSERT_EQ(Level()->gatherMode, QEV::GatherMode::Dragging);
  Frame();
  const auto& targets = Level()->targetHOPositions;
  ASSERT_EQ(targets.size(), 2u);
  std::vector<engine::Color> basketColours;
  for (const auto& target : targets) {
    engine::SpriteRenderer* badge = badgeAt(target->position());
    ASSERT_NE(badge, nullptr) << "a badge on each basket";
    basketColours.push_back(badge->color());
  }
  EXPECT_NE(basketColours[0], basketColours[1]);
  std::vector<int> perBasket(2, 0);
  for (const auto& copy : Level()->GetAllExistingHO()) {
    ASSERT_TRUE(copy && copy->gather);
    const int basket = (targets[1]->position() - copy->gather->targetPosition).magnitude() < 0.01f ? 1 : 0;
    ++perBasket[basket];
    engine::SpriteRenderer* badge = badgeAt(corner(*copy->spriteRenderer()));
    ASSERT_NE(badge, nullptr) << QEV::EnumToString(copy->type);
    EXPECT_EQ(badge->color(), basketColours[basket]);
    EXPECT_EQ(badge->sortingLayerName(), copy->spriteRenderer()->sortingLayerName());
    EXPECT_GT(badge->sortingOrder(), copy->spriteRenderer()->sortingOrder());
  }
  EXPECT_GT(perBasket[0], 0);
  EXPECT_GT(perBasket[1], 0);

  // Held half way to its basket, a thing keeps its badge on it.
  QEV::HiddenObject* held = nullptr;
  for (const auto& copy : Level()->GetAllExistingHO())
    if (copy->isActive && copy->collider()->isActiveAndEnabled()) held = copy.get();
  ASSERT_NE(held, nullptr);
  const Vector3 from = held->transform().position();
  engine::Pointer::Press(Screen(from));
  Frame();
  engine::Pointer::Move(Screen((from + held->gather->targetPosition) * 0.5f));
  Frame();
  Frame();
  EXPECT_GT((held->transform().position() - from).magnitude(), 0.5f);
  engine::SpriteRenderer* badge = badgeAt(corner(*held->spriteRenderer()));
  ASSERT_NE(badge, nullptr);
  EXPECT_GT(badge->sortingOrder(), held->spriteRenderer()->sortingOrder());
  engine::Pointer::Release();
  EXPECT_TRUE(log.Problems().empty());

  // Tapped: no badges.
  QEV::SceneManagement::SceneLoaderBase::SwitchToScene("OllopRoom");
  BufferManagerTwo::SetVar(BufferManagerTwo::Vars::Age, 0);
  ASSERT_TRUE(Finish());
  ASSERT_TRUE(RunUntil(&GameOpen, 60 * 20));
  ASSERT_EQ(Level()->gatherMode, QEV::GatherMode::Tap);
  Frame();
  EXPECT_TRUE(badges().empty());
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

