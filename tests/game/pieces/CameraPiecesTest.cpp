// The camera movers: the follower, the ping-pong pan and the camera-pinned
// object.
#include <gtest/gtest.h>

#include <vector>

#include "game/pieces/CameraFollow.h"
#include "game/pieces/CameraMovement.h"
#include "game/pieces/PiecesTestSupport.h"
#include "game/pieces/PointControllMoveCam.h"

namespace piecestest {
namespace {

using QEV::CameraFollow;
using QEV::CameraMovement;
using Direction = CameraMovement::MoveDirection;

TEST_F(PiecesTest, TheFollowerKeepsItsStartingHeightPlusTheOffsetFrameAfterFrame) {
  engine::SceneObject* car = Make("Car", {2, -3, 0});
  camera->transform().SetPosition({0, 0.5f, -10});
  auto* follow = camera->AddComponent<CameraFollow>();
  follow->target = car;
  follow->offset = {1, 2};
  EXPECT_EQ(CameraFollow::camXSmooth, 3.0f);
  Frames(1);
  EXPECT_EQ(CameraFollow::camXSmooth, kCameraSize - 1);

  for (int frame = 1; frame <= 120; ++frame) {
    car->transform().SetPosition({2 + frame * 0.1f, -3 + frame * 0.05f, 0});
    Frames(1);
    const engine::Vector3 at = camera->transform().position();
    ASSERT_NEAR(at.x, 2 + frame * 0.1f + CameraFollow::camXSmooth + 1, 1e-4f) << frame;
    ASSERT_EQ(at.y, 2.5f) << frame;
    ASSERT_EQ(at.z, -10.0f);
  }
  // The trip car game centres a crashed car by zeroing the lead.
  CameraFollow::camXSmooth = 0;
  Frames(1);
  EXPECT_NEAR(camera->transform().position().x, car->transform().position().x + 1, 1e-4f);
}

TEST_F(PiecesTest, TheFollowerWithoutATargetStaysPut) {
  camera->transform().SetPosition({4, 1, -10});
  camera->AddComponent<CameraFollow>();
  Frames(10);
  EXPECT_EQ(camera->transform().position(), (engine::Vector3{4, 1, -10}));
}

TEST_F(PiecesTest, ThePinnedObjectSitsUnderTheCamera) {
  engine::SceneObject* point = Make("Point", {7, 7, 3});
  point->AddComponent<QEV::PointControllMoveCam>();
  camera->transform().SetPosition({-2, 1.25f, -10});
  Frames(1);
  EXPECT_EQ(point->transform().position(), (engine::Vector3{-2, 1.25f, 0}));
}

// Borders at -30, 0 and 5 (given out of order) with a view 9 units to each
// side: the camera turns near -21 and near -4.
class CameraMovementTest : public PiecesTest {
 protected:
  CameraMovement* Pan(float speed) {
    auto* pan = camera->AddComponent<CameraMovement>();
    for (float x : {5.0f, -30.0f, 0.0f}) pan->_borderPosition.emplace_back(&Make("Border", {x, 0, 0})->transform());
    pan->_scrollSpeed = speed;
    pan->directon = Direction::Left;
    pan->state = CameraMovement::MovementState::Move;
    return pan;
  }
  float X() const { return camera->transform().position().x; }
};

struct PanCase {
  float speed;    // units a second
  int firstTurn;  // the frame it turns at the left
};

TEST_F(CameraMovementTest, ItTurnsWhenItReachesOrPassesEachTarget) {
  // 7 a second gets within 0.5 of -21 on frame 176 (x -20.53). 120 a second
  // steps 2 units a frame and never lands within 0.5 of -21 (-20, then -22):
  // passing the target turns it all the same.
  for (const PanCase& c : {PanCase{7, 176}, PanCase{120, 11}}) {
    camera->transform().SetPosition({0, 0, -10});
    for (auto* old : camera->GetComponents<CameraMovement>()) engine::DestroyImmediate(old);
    CameraMovement* pan = Pan(c.speed);
    Frames(1);  // starts and takes its first step
    EXPECT_EQ(pan->targetX(), -21.0f);
    Frames(c.firstTurn - 2);
    EXPECT_EQ(pan->directon, Direction::Left) << c.speed;
    Frames(1);
    EXPECT_EQ(pan->directon, Direction::Right) << c.speed;
    EXPECT_EQ(pan->targetX(), -4.0f);
    EXPECT_LT(X(), -20.5f);

    // Back and forth between the two, never further than one step past.
    const float step = c.speed / 60;
    float lowest = X(), highest = X();
    int turns = 1;
    Direction last = pan->directon;
    for (int i = 0; i < 60 * 20; ++i) {
      Frames(1);
      lowest = std::min(lowest, X());
      highest = std::max(highest, X());
      if (pan->directon != last) ++turns, last = pan->directon;
    }
    EXPECT_GE(lowest, -21 - step) << c.speed;
    EXPECT_LE(highest, -4 + step) << c.speed;
    EXPECT_GE(turns, 5) << c.speed;
  }
}

TEST_F(CameraMovementTest, StopFreezesThePan) {
  CameraMovement* pan = Pan(7);
  Frames(30);
  pan->StopBG();
  const float x = X();
  Frames(600);
  EXPECT_EQ(X(), x);
  EXPECT_EQ(pan->state, CameraMovement::MovementState::Stop);
}

TEST_F(CameraMovementTest, WithoutBordersItSaysSoAndStays) {
  auto* pan = camera->AddComponent<CameraMovement>();
  pan->_scrollSpeed = 7;
  pan->state = CameraMovement::MovementState::Move;
  Frames(60);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_TRUE(log.Contains("CameraMovement: \"Main Camera\" has no border objects"));
}

}  // namespace
}  // namespace piecestest
