// The HUD: the task rows of the Dual layout, the cells' looks when a kind is
// found, and the scene singletons going with their objects.
#include <gtest/gtest.h>

#include "game/minigames/hiddenobjects/HOTestSupport.h"

namespace hotest {
namespace {

class HOHudTest : public HOTest {};

TEST_F(HOHudTest, TheDualRowsSitBelowTheirTargetsAndTheSecondHidesWithTheLevelUI) {
  spec.taskPanelType = TaskPanelType::Dual;
  spec.spawns = {{{-6, -2, 0}}, {{-3, -2, 0}}, {{0, -2, 0}}, {{3, -2, 0}}};
  spec.targets = {{-4, 4, 0}, {4, 3, 0}};
  spec.tasks = {Task({{HOType::Apple, 1}, {HOType::Ball, 1}, {HOType::Cup, 1}, {HOType::Duck, 1}})};
  spec.timeForPlay = 2;
  Build();
  Frames(1);
  engine::Transform* first = hud->_topPanelDoubleContainer[0].get();
  engine::Transform* second = hud->_topPanelDoubleContainer[1].get();
  ASSERT_TRUE(first && second && first != second);
  EXPECT_EQ(hud->_topPanel->position(), (Vector3{-4, 3.4f, 0}));
  EXPECT_EQ(second->parent()->position(), (Vector3{4, 2.2f, 0}));
  EXPECT_FALSE(hud->_topPanel->gameObject().GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(second->parent()->gameObject().GetComponent<engine::Image>()->enabled());
  // Two cells in each row, in task order.
  ASSERT_EQ(first->childCount(), 2);
  ASSERT_EQ(second->childCount(), 2);
  EXPECT_EQ(first->GetChild(0)->gameObject().GetComponent<QEV::PanelCell>()->type, HOType::Apple);
  EXPECT_EQ(second->GetChild(1)->gameObject().GetComponent<QEV::PanelCell>()->type, HOType::Duck);

  // Dual with taps: a found object flies to one above its cell.
  QEV::HiddenObject* duck = CopyOf(HOType::Duck);
  // The cell as it shows on the screen, in world units.
  const Vector3 cell = QEV::WorldPositionOnScreen(hud->FindCell(HOType::Duck)->transform());
  EXPECT_GT(cell.y, 3);  // in the task rows at the top
  Tap(duck);
  Frames(44);  // one frame before it lands
  EXPECT_NEAR(duck->transform().position().x, cell.x, 0.05);
  EXPECT_NEAR(duck->transform().position().y, cell.y + 1, 0.05);

  Frames(120);  // the time is up
  ASSERT_TRUE(hud->GetResultPanel()->shown());
  EXPECT_FALSE(second->parent()->gameObject().activeSelf());
  EXPECT_FALSE(hud->_topPanel->gameObject().activeSelf());
}

TEST_F(HOHudTest, ADimmedCellLightsUpWhenFoundAndAWhiteOneGreysOut) {
  for (bool fade : {true, false}) {
    engine::SceneObject* row = engine::SceneObject::CreateUI("Row");
    auto* cell = QEV::InstantiateInactive(kCellTemplate, &row->transform(), "test")->GetComponent<QEV::PanelCell>();
    cell->gameObject().SetActive(true);
    cell->SetImage(nullptr, fade);
    const engine::Color before = cell->_hoImage->color();
    EXPECT_EQ(before == engine::Color::white(), !fade);
    bool called = false;
    // Made between frames: it counts from the next frame.
    cell->UnfadeShadow([&] { called = true; });
    Frames(29);
    EXPECT_FALSE(called);
    Frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(cell->_hoImage->color(), fade ? engine::Color::white() : QEV::PanelCell::kFoundGrey);
    EXPECT_EQ(cell->transform().localScale(), Vector3::one());
  }
}

TEST_F(HOHudTest, TheSingletonsAreClearedWithTheirObjects) {
  spec.spawns = {{{0, -2, 0}}};
  spec.tasks = {Task({{HOType::Apple, 1}})};
  Build();
  Frames(1);
  ASSERT_EQ(QEV::HOManager::Instance(), manager);
  ASSERT_EQ(QEV::UIManager::Instance(), hud);
  ASSERT_EQ(QEV::HOLevel::Instance(), Level());
  engine::DestroyImmediate(&Level()->gameObject());
  engine::DestroyImmediate(&manager->gameObject());
  engine::DestroyImmediate(&hud->gameObject());
  EXPECT_EQ(QEV::HOManager::Instance(), nullptr);
  EXPECT_EQ(QEV::UIManager::Instance(), nullptr);
  EXPECT_EQ(QEV::HOLevel::Instance(), nullptr);
  Frames(2);
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace hotest
