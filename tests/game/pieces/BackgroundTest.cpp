// The endless background: its edges, its speed per leg, its pause.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "game/pieces/Background.h"
#include "game/pieces/PiecesTestSupport.h"

namespace piecestest {
namespace {

using QEV::Background;

// A background 20 units wide (2000 pixels at 100 a unit) on the screen from
// -9 to 9: it leaves at -29 and re-enters at 19, 48 units a leg.
class BackgroundTest : public PiecesTest {
 protected:
  void SetUp() override {
    PiecesTest::SetUp();
    engine::SceneObject* object = Make("Background", {19, 1.5f, 0});
    auto texture = engine::Texture2D::CreateFlat(2000, 10, engine::Color32{});
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(
        engine::Sprite::Create(texture, {0, 0, 2000, 10}, {0.5f, 0.5f}));
    background = object->AddComponent<Background>();
    Background::speed = 3;
    Frames(1);  // starts
  }
  float X() const { return background->transform().position().x; }

  Background* background = nullptr;
};

TEST_F(BackgroundTest, ItLeavesBeyondTheLeftEdgeAndReentersBeyondTheRightOne) {
  EXPECT_EQ(Background::speed, 11.0f);
  EXPECT_EQ(background->targetPosition[0], (engine::Vector3{19, 1.5f, 0}));
  EXPECT_EQ(background->targetPosition[1], (engine::Vector3{-29, 1.5f, 0}));
  EXPECT_FALSE(background->isMoving);

  background->MoveForever();
  EXPECT_TRUE(background->isMoving);
  // 48 units at 11 a second: 4.36 s, so the leg ends on its 262nd frame.
  Frames(60);
  EXPECT_NEAR(X(), 8.0f, 1e-3f);
  Frames(201);
  EXPECT_NEAR(X(), 19 - 11 * 261 / 60.0f, 1e-3f);
  Frames(1);
  EXPECT_EQ(X(), 19.0f);
  EXPECT_EQ(background->transform().position().y, 1.5f);
  Frames(1);
  EXPECT_NEAR(X(), 19 - 11 / 60.0f, 1e-4f);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(BackgroundTest, ASpeedChangeTakesEffectOnTheNextLeg) {
  background->MoveForever();
  Frames(100);
  Background::speed = 22;
  Frames(162);  // the first leg ends at the old speed
  EXPECT_EQ(X(), 19.0f);
  // 48 units at 22 a second: 2.18 s, 131 frames.
  Frames(130);
  EXPECT_LT(X(), -28.0f);
  Frames(1);
  EXPECT_EQ(X(), 19.0f);
}

TEST_F(BackgroundTest, StoppingHoldsItWhereItIsAndLeavesTheFlagToTheCaller) {
  background->MoveForever();
  Frames(30);
  const float x = X();
  background->StopMoving();
  Frames(300);
  EXPECT_EQ(X(), x);
  EXPECT_TRUE(background->isMoving);
}

TEST_F(BackgroundTest, TheScrollDiesWithItsComponent) {
  background->MoveForever();
  Frames(30);
  engine::Transform& scroll = background->transform();
  const float x = X();
  engine::DestroyImmediate(background);
  Frames(300);
  EXPECT_EQ(scroll.position().x, x);
  EXPECT_EQ(engine::tween::ActiveCount(), 0);
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace piecestest
