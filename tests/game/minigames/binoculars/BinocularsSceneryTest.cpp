// The scenery animals: the bird's walks back and forth in its parent's space
// and its pauses, the mouse's runs with petals, to the frame.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/minigames/binoculars/BinocularsSkeletonObject.h"
#include "game/minigames/binoculars/Bird.h"
#include "game/minigames/binoculars/Mouse.h"
#include "tests/game/minigames/binoculars/BinocularsRig.h"

namespace gametest::binoculars {
namespace {

using engine::skeleton::SkeletonAnimation;
using engine::skeleton::SkeletonData;

class BinocularsSceneryTest : public BinocularsFixture {
 protected:
  // The clip lengths given here, in seconds, set how many frames each animation lasts in the
  // tests.
  static SkeletonAnimation* AddSkeleton(SceneObject& object, std::vector<engine::skeleton::AnimationInfo> clips) {
    auto* skeleton = object.AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(SkeletonData::Create(object.name(), std::move(clips)));
    return skeleton;
  }
  // Reads track 0 and gives an empty string when nothing plays there, so it can be compared
  // without a null check.
  static std::string Playing(const SkeletonAnimation* skeleton) {
    auto current = skeleton->state()->GetCurrent(0);
    return current ? current->animationName() : "";
  }
  // Frames run until the skeleton plays `name` (at most `limit`).
  static int FramesUntil(const SkeletonAnimation* skeleton, const std::string& name, int limit) {
    // The check comes after each frame, so the result is the number of frames run, at least 1 even
    // if the clip was playing already. The -1 for a missed limit fails the callers' checks for a
    // positive or exact count.
    for (int f = 1; f <= limit; ++f) {
      Frames(1);
      if (Playing(skeleton) == name) return f;
    }
    return -1;
  }
};

TEST_F(BinocularsSceneryTest, TheBirdWalksItsStretchThereAndBackAndPecksOnArrival) {
  QEV::Bird* bird = nullptr;
  SceneObject* panorama = nullptr;
  Load([&] {
    panorama = SceneObject::Create("Panorama");
    SceneObject* object = Child("Bird", panorama->transform(), {1, 2});
    object->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    bird = object->AddComponent<QEV::Bird>();
    bird->_distance = 2;
    bird->_speed = 1;
    bird->_skeleton = AddSkeleton(*object, {{"Eat", 1}, {"Walk", 0.8f}});
  });
  engine::Transform& tr = bird->transform();
  EXPECT_EQ(bird->direction(), QEV::Bird::Direction::Right);

  // The first pause lasts 6 to 12 s from the bird's start (the load's frame).
  const int pause = FramesUntil(bird->_skeleton.get(), "Walk", 12 * 60 + 1);
  ASSERT_GT(pause, 0);
  EXPECT_GE(pause + 1, 6 * 60);
  EXPECT_LE(pause + 1, 12 * 60);
  // Setting off to the left keeps x positive, and the z scale, 0.5 before, is now 1. The direction
  // turns as the walk begins, not on arrival.
  EXPECT_EQ(tr.localScale(), Vector3(0.5f, 0.5f, 1));
  EXPECT_EQ(bird->direction(), QEV::Bird::Direction::Left);

  // 2 units at 1 unit a second: 120 frames, while the panorama pans.
  panorama->transform().SetPosition({-3, 1, 0});
  Frames(119);
  EXPECT_EQ(Playing(bird->_skeleton.get()), "Walk");
  // After 119 of 120 frames it stands near 1 - 119 / 60 = -0.98, just short of the end.
  EXPECT_GT(tr.localPosition().x, -1);
  Frames(1);
  EXPECT_FLOAT_EQ(tr.localPosition().x, -1);
  EXPECT_FLOAT_EQ(tr.localPosition().y, 2);
  EXPECT_EQ(Playing(bird->_skeleton.get()), "Eat");

  // Back again, turned round.
  ASSERT_GT(FramesUntil(bird->_skeleton.get(), "Walk", 12 * 60), 0);
  // Mirrored in x for the walk to the right, which leads back to the starting point instead of
  // another 2 units on.
  EXPECT_EQ(tr.localScale(), Vector3(-0.5f, 0.5f, 1));
  EXPECT_EQ(bird->direction(), QEV::Bird::Direction::Right);
  Frames(120);
  EXPECT_FLOAT_EQ(tr.localPosition().x, 1);
  EXPECT_EQ(Playing(bird->_skeleton.get()), "Eat");
}

TEST_F(BinocularsSceneryTest, ABirdFacingLeftStartsWithTheWalkToTheRight) {
  QEV::Bird* bird = nullptr;
  Load([&] {
    SceneObject* object = SceneObject::Create("Bird");
    // The negative x scale is what makes the bird start out facing left; its first walk then goes
    // the other way.
    object->transform().SetLocalScale({-1, 1, 1});
    bird = object->AddComponent<QEV::Bird>();
    bird->_distance = 3;
    bird->_speed = 6;
    bird->_skeleton = AddSkeleton(*object, {{"Eat", 1}, {"Walk", 0.8f}});
  });
  EXPECT_EQ(bird->direction(), QEV::Bird::Direction::Left);
  ASSERT_GT(FramesUntil(bird->_skeleton.get(), "Walk", 12 * 60 + 1), 0);
  // 3 units at 6 units a second take half a second, 30 frames. The scale stays at -1 because that
  // already is the look for walking right.
  Frames(30);
  EXPECT_FLOAT_EQ(bird->transform().localPosition().x, 3);
  EXPECT_EQ(bird->transform().localScale(), Vector3(-1, 1, 1));
}

TEST_F(BinocularsSceneryTest, TheMouseRunsOnceWithPetalsThenIdlesUntilItsNextRun) {
  QEV::Mouse* mouse = nullptr;
  engine::ParticleSystem* petals = nullptr;
  Load([&] {
    SceneObject* object = SceneObject::Create("Mouse");
    SceneObject* petalsObject = Child("Petals", object->transform(), {0, 0});
    petals = petalsObject->AddComponent<engine::ParticleSystem>();
    // Neither waking nor looping may start the petals, so if they play later, the mouse's run has
    // started them.
    petals->SetPlayOnAwake(false);
    petals->SetLoop(false);
    petals->SetDuration(0.5f);
    petals->Stop();
    mouse = object->AddComponent<QEV::Mouse>();
    mouse->_skeleton = AddSkeleton(*object, {{"Idle", 1}, {"Walk", 1.5f}});
  });
  SkeletonAnimation* skeleton = mouse->_skeleton.get();
  EXPECT_FALSE(petals->isPlaying());
  const int pause = FramesUntil(skeleton, "Walk", 15 * 60 + 1);
  ASSERT_GT(pause, 0);
  EXPECT_GE(pause + 1, 5 * 60);
  EXPECT_LE(pause + 1, 15 * 60);
  EXPECT_TRUE(petals->isPlaying());
  // The run must not loop, or its end would never lead back to idle.
  EXPECT_FALSE(skeleton->state()->GetCurrent(0)->loop());

  // One run of 1.5 s, then idle looping; the next run comes at least 5 s
  // after the end of this one.
  EXPECT_EQ(FramesUntil(skeleton, "Idle", 200), 90);
  EXPECT_TRUE(skeleton->state()->GetCurrent(0)->loop());
  const int next = FramesUntil(skeleton, "Walk", 16 * 60);
  // Counted from the frame that first showed idle, which may already belong to the new pause, so
  // one frame fewer than 300 is accepted.
  EXPECT_GE(next, 5 * 60 - 1);
  EXPECT_LE(next, 15 * 60);
}

TEST_F(BinocularsSceneryTest, AnAnimatedThingReactsAfterAShortPauseWithItsPhrase) {
  QEV::BinocularsSkeletonObject* thing = nullptr;
  Load([&] {
    SceneObject* object = SceneObject::Create("Owl");
    Child("Center", object->transform(), {0, 0})->AddComponent<engine::SpriteRenderer>();
    object->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    thing = object->AddComponent<QEV::BinocularsSkeletonObject>();
    thing->ViewedPhrase = "found";
    thing->_viewedAnimation = "Found";
    thing->_idleAnimation = "Idle";
    thing->_skeleton = AddSkeleton(*object, {{"Found", 1.2f}, {"Idle", 1}});
  });
  SkeletonAnimation* skeleton = thing->_skeleton.get();
  // The length of the phrase is returned at once, and the radar dot is off before any frame has
  // run; only the animation waits.
  EXPECT_FLOAT_EQ(thing->OnView(), kPhrase);
  EXPECT_FALSE(thing->radarDot()->gameObject().activeSelf());
  // 0.3 s: 18 frames; then the found animation once and the idle loop.
  EXPECT_EQ(FramesUntil(skeleton, "Found", 60), 18);
  EXPECT_FALSE(skeleton->state()->GetCurrent(0)->loop());
  // The found clip lasts 1.2 s, 72 frames, counted from the frame in which it was first seen.
  EXPECT_EQ(FramesUntil(skeleton, "Idle", 120), 72);
  EXPECT_TRUE(skeleton->state()->GetCurrent(0)->loop());
}

}  // namespace
}  // namespace gametest::binoculars
