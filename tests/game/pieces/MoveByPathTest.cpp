// The path walker: its legs, stays and facing to the frame, the collider
// hidden at the far end, the in-walk animation and the stop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/pieces/MoveByPath.h"
#include "game/pieces/PiecesTestSupport.h"

namespace piecestest {
namespace {

using QEV::MoveByPath;

// The skeleton and collider pointers belong to the walker built last, and the short readers below
// go through them, so Walker has to be called before At, ScaleX or Animation.
class MoveByPathTest : public PiecesTest {
 protected:
  // Builds the walker away from its path and mirrored, at y -3 with x scale -0.5, so that the jump
  // to the first point and the turn to the right both show. The fields are filled in after
  // AddComponent; the walk reads them on the first frame, which leaves a test time to change them.
  MoveByPath* Walker(float duration, const std::string& inMove = "") {
    engine::SceneObject* object = Make("Nuka", {0, -3, 0});
    object->transform().SetLocalScale({-0.5f, 0.5f, 1});
    skeleton = object->AddComponent<engine::skeleton::SkeletonAnimation>();
    skeleton->SetSkeletonData(
        engine::skeleton::SkeletonData::Create("Nuka", {{"walk", 0.8f}, {"idle", 1.0f}, {"wave", 0.4f}}));
    collider = object->AddComponent<engine::BoxCollider2D>();
    auto* walker = object->AddComponent<MoveByPath>();
    // The middle point lies one unit higher than the ends, which tells a walk through it from a
    // straight line between the ends.
    for (engine::Vector3 at : {engine::Vector3{-6, 0, 0}, {0, 1, 0}, {6, 0, 0}})
      walker->_path.emplace_back(&Make("Point", at)->transform());
    walker->_hide = true;
    walker->_duration = duration;
    walker->_stayTime = 0.5f;
    walker->_moveName = "walk";
    walker->_afterMoveName = "idle";
    walker->_inMoveName = inMove;
    return walker;
  }
  engine::Vector3 At() const { return skeleton->transform().position(); }
  float ScaleX() const { return skeleton->transform().localScale().x; }
  std::string Animation() const { return skeleton->AnimationName(); }

  engine::skeleton::SkeletonAnimation* skeleton = nullptr;
  engine::BoxCollider2D* collider = nullptr;
};

// With a duration of 1 s and a stay of 0.5 s, a leg takes 60 frames, noticing its end 1 and the
// stay 30.
TEST_F(MoveByPathTest, ItWalksThereStaysWalksBackAndStaysForEver) {
  Walker(1);
  Frames(1);  // starts at the first point, facing right
  EXPECT_EQ(At(), (engine::Vector3{-6, 0, 0}));
  EXPECT_EQ(ScaleX(), 0.5f);
  EXPECT_EQ(Animation(), "walk");
  EXPECT_TRUE(collider->enabled());

  // One round is two legs of 91 frames, 182 in all, so frame 183 finds the walker exactly as frame
  // 1 did and the second pass repeats the same checks.
  for (int round = 0; round < 2; ++round) {
    Frames(30);
    EXPECT_NEAR(At().x, 0, 1.0f);
    EXPECT_GT(At().y, 0.5f);
    Frames(30);  // frame 61: the leg made on frame 1 is at its end
    EXPECT_EQ(At(), (engine::Vector3{6, 0, 0}));
    EXPECT_EQ(Animation(), "walk");
    Frames(1);  // the walk hears of it the frame after
    EXPECT_EQ(Animation(), "idle");
    EXPECT_FALSE(collider->enabled());
    Frames(29);
    EXPECT_EQ(ScaleX(), 0.5f);
    EXPECT_FALSE(collider->enabled());
    Frames(1);  // 0.5 s later it turns and walks back
    EXPECT_EQ(ScaleX(), -0.5f);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(Animation(), "walk");
    Frames(60);
    EXPECT_EQ(At(), (engine::Vector3{-6, 0, 0}));
    Frames(1);
    EXPECT_EQ(Animation(), "idle");
    // The collider goes off only at the far end; during the stay at the first point it remains on.
    EXPECT_TRUE(collider->enabled());
    Frames(29);
    EXPECT_EQ(ScaleX(), -0.5f);
    Frames(1);
    EXPECT_EQ(ScaleX(), 0.5f);
    EXPECT_EQ(Animation(), "walk");
  }
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(MoveByPathTest, TheInWalkAnimationComesOnceALegAfterARandomWaitForItsLength) {
  // Seeding before the walker is built makes its random wait repeatable for each seed.
  for (uint64_t seed : {1u, 2u, 3u}) {
    engine::Random::Seed(seed);
    MoveByPath* walker = Walker(6, "wave");
    Frames(1);
    std::vector<int> waving;
    // A 6 s leg made on frame 1 ends on frame 361, so the whole loop stays inside the first leg.
    for (int frame = 2; frame <= 360; ++frame) {
      Frames(1);
      if (Animation() == "wave") waving.push_back(frame);
    }
    ASSERT_FALSE(waving.empty()) << seed;
    // 0.9 to 2 s into the leg that began on frame 1, then 0.4 s (24 frames).
    EXPECT_GE(waving.front(), 1 + 54) << seed;
    EXPECT_LE(waving.front(), 1 + 120) << seed;
    EXPECT_EQ(waving.size(), 24u) << seed;
    // 24 frames noted with 23 between first and last leave no gap, so the animation came once and
    // in one piece.
    EXPECT_EQ(waving.back() - waving.front(), 23) << seed;
    engine::DestroyImmediate(&walker->gameObject());
  }
}

TEST_F(MoveByPathTest, StoppingEndsTheWalkAndPausesEveryTweenOfTheGame) {
  MoveByPath* walker = Walker(1);
  engine::SceneObject* other = Make("Cloud");
  engine::tween::Move(other->transform(), {10, 0, 0}, 2);
  Frames(20);
  walker->StopMove();
  const engine::Vector3 at = At();
  const engine::Vector3 cloud = other->transform().position();
  // Both tweens would have ended long before 300 frames, the leg after 60 and the cloud after 120,
  // so standing still means paused and not finished.
  Frames(300);
  EXPECT_EQ(At(), at);
  EXPECT_EQ(other->transform().position(), cloud);
  EXPECT_EQ(ScaleX(), 0.5f);
  EXPECT_EQ(Animation(), "walk");
}

TEST_F(MoveByPathTest, AWalkerWithoutAPathSaysSoAndStands) {
  MoveByPath* walker = Walker(1);
  walker->_path.clear();
  Frames(120);
  // Not moved to any point: it keeps the place Walker gave it.
  EXPECT_EQ(At(), (engine::Vector3{0, -3, 0}));
  EXPECT_TRUE(log.Contains("MoveByPath: \"Nuka\" has no path to walk"));
}

}  // namespace
}  // namespace piecestest
