// The waypoint mover: 6 units below each waypoint in turn, linear, to the
// frame.
#include <gtest/gtest.h>

#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "game/minigames/photo/PhotoMove.h"
#include "tests/game/minigames/photo/PhotoRig.h"

namespace gametest::photo {
namespace {

class PhotoMoveTest : public PhotoFixture {
 protected:
  // Builds a scene with one mover and a waypoint object per entry, then runs the frame its Start
  // needs. The lambda writes to this call's locals by reference, so the scene has to load before
  // the function returns.
  QEV::PhotoMove* Mover(const std::vector<Vector2>& waypoints, float seconds) {
    QEV::PhotoMove* mover = nullptr;
    engine::SceneManager::Register("Move", [&] {
      mover = SceneObject::Create("Cloud")->AddComponent<QEV::PhotoMove>();
      for (const Vector2 at : waypoints) {
        SceneObject* point = SceneObject::Create("Waypoint");
        // The z of 5 must not reach the target: the tests expect z 0, where the mover itself
        // stands.
        point->transform().SetPosition({at.x, at.y, 5});
        mover->_move.emplace_back(&point->transform());
      }
      mover->_moveTime = seconds;
    });
    engine::SceneManager::LoadScene("Move");
    Frames(1);  // Start
    return mover;
  }
  static void ExpectAt(const QEV::PhotoMove* mover, Vector3 at) {
    const Vector3 p = mover->transform().position();
    EXPECT_NEAR(p.x, at.x, 1e-4f);
    EXPECT_NEAR(p.y, at.y, 1e-4f);
    EXPECT_NEAR(p.z, at.z, 1e-4f);
  }
};

TEST_F(PhotoMoveTest, OneWaypointIsReachedOnceAndThenKept) {
  QEV::PhotoMove* mover = Mover({{2, 8}}, 1.5f);
  EXPECT_EQ(mover->tempPos, (Vector3{2, 2, 0}));
  // 1.5 s is 90 frames at 60 a second: frame 45 is halfway, frame 89 is still short at y = 1.978,
  // and frame 90 lands.
  Frames(45);
  ExpectAt(mover, {1, 1, 0});
  Frames(44);
  EXPECT_LT(mover->transform().position().y, 2.0f - 1e-4f);
  Frames(1);
  ExpectAt(mover, {2, 2, 0});
  Frames(200);
  ExpectAt(mover, {2, 2, 0});
}

TEST_F(PhotoMoveTest, WaypointsAreVisitedInTurnAndRoundAgain) {
  QEV::PhotoMove* mover = Mover({{4, 6}, {-4, 8}}, 1);
  EXPECT_EQ(mover->tempPos, (Vector3{4, 0, 0}));
  Frames(59);
  EXPECT_EQ(mover->tempPos, (Vector3{4, 0, 0}));
  Frames(1);
  // There, and on to the next in the same frame.
  ExpectAt(mover, {4, 0, 0});
  EXPECT_EQ(mover->tempPos, (Vector3{-4, 2, 0}));
  // A leg takes _moveTime whatever its length: 4 units for the first, about 8.2 for this one. The
  // leg after it leads back to the first waypoint.
  Frames(60);
  ExpectAt(mover, {-4, 2, 0});
  Frames(60);
  ExpectAt(mover, {4, 0, 0});
}

TEST_F(PhotoMoveTest, NoWaypointsIsLoggedAndTheObjectStays) {
  QEV::PhotoMove* mover = Mover({}, 1);
  EXPECT_TRUE(log.Contains("PhotoMove: \"Cloud\" has no waypoints"));
  Frames(10);
  ExpectAt(mover, {0, 0, 0});
}

}  // namespace
}  // namespace gametest::photo
