/*
 * Plays clips on a small object tree and reads the result back from the transforms and the child's
 * active flag. The fixture gives one player three clips: a half-second flash built in code, and a
 * looping pulse and a zero-length blink parsed from JSON. The tests call Play, step World by a
 * known number of frames and compare the pose with the value worked out from the curve.
 */
#include "engine/animation/ClipAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

// The camera flash: the object shows for half a second and shrinks away.
AnimationClip Flash() {
  AnimationClip clip;
  clip.name = "flash";
  clip.length = 0.5f;
  // Keys are time and value pairs. The scale falls evenly from 1 to 0, so 0.25 s gives 0.5, while
  // Active has to end as false on the child named Glow.
  clip.curves = {{"", AnimatedProperty::LocalScaleX, {{0, 1}, {0.5f, 0}}},
                 {"Glow", AnimatedProperty::Active, {{0, 1}, {0.5f, 0}}}};
  return clip;
}

class ClipAnimationTest : public ::testing::Test {
 protected:
  ClipAnimationTest() {
    object_ = SceneObject::Create("Flash");
    glow_ = SceneObject::Create("Glow");
    glow_->transform().SetParent(&object_->transform(), false);
    // Glow starts inactive so that finding it active right after Play proves that the first pose
    // is applied at once, before any frame runs.
    glow_->SetActive(false);
    player_ = object_->AddComponent<ClipAnimation>();
    player_->AddClip(Flash());
    const auto set = AnimatorController::Parse("Photo", R"({"clips": {"pulse": {"length": 1, "loop": true,
        "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 4]]}]}, "blink": 0}})");
    player_->AddClips(*set);
  }
  SceneObject* object_ = nullptr;
  SceneObject* glow_ = nullptr;
  ClipAnimation* player_ = nullptr;
};

TEST_F(ClipAnimationTest, PlaysTheDefaultClipToItsEndAndHoldsTheLastPose) {
  ASSERT_EQ(player_->clipCount(), 3);
  EXPECT_EQ(player_->clip()->name, "flash") << "the first clip is the default";
  EXPECT_EQ(player_->GetClip("pulse")->length, 1.0f);
  EXPECT_FALSE(player_->isPlaying());

  EXPECT_TRUE(player_->Play());
  EXPECT_TRUE(player_->IsPlaying("flash"));
  EXPECT_TRUE(glow_->activeSelf());
  // Fifteen frames of 1/60 s make 0.25 s, half of the clip.
  World::RunFrames(15);
  EXPECT_FLOAT_EQ(object_->transform().localScale().x, 0.5f);
  EXPECT_TRUE(player_->Play()) << "playing again goes on";
  // Frames 16 to 29. Had the second Play started over, the clip would still be running after the
  // single step that follows.
  World::RunFrames(14);
  EXPECT_TRUE(player_->isPlaying());
  World::Step(1.0f / 60);
  EXPECT_FALSE(player_->isPlaying()) << "half a second: frame 30";
  EXPECT_EQ(object_->transform().localScale().x, 0.0f);
  EXPECT_FALSE(glow_->activeSelf());

  // Time is scaled.
  EXPECT_TRUE(player_->Play());
  // With a zero scale ten frames add nothing, and the time of 0 also shows that Play after the end
  // starts from the beginning.
  Time::SetTimeScale(0);
  World::RunFrames(10);
  EXPECT_EQ(player_->time(), 0.0f);
  EXPECT_TRUE(player_->isPlaying());
}

TEST_F(ClipAnimationTest, LoopsUntilStoppedAndNamesThatAreUnknownAreLogged) {
  EXPECT_TRUE(player_->Play("pulse"));
  // 90 frames are 1.5 s, which wraps to 0.5 s in the one-second loop, so x is 4 * 0.5 = 2.
  World::RunFrames(90);
  EXPECT_TRUE(player_->IsPlaying("pulse"));
  EXPECT_FALSE(player_->IsPlaying("flash"));
  EXPECT_FLOAT_EQ(object_->transform().localPosition().x, 2.0f);
  player_->Stop();
  World::RunFrames(10);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_FLOAT_EQ(object_->transform().localPosition().x, 2.0f) << "the pose stays";

  EXPECT_TRUE(player_->Play("blink"));
  EXPECT_FALSE(player_->isPlaying()) << "a clip of no length is over at once";

  LogCapture log;
  // Play and SetClip each log the unknown name once, which makes the count of 2 below.
  EXPECT_FALSE(player_->Play("zoom"));
  player_->SetClip("zoom");
  EXPECT_EQ(log.Count("ClipAnimation: \"Flash\" has no clip \"zoom\""), 2);
  player_->SetClip("pulse");
  EXPECT_EQ(player_->clip()->name, "pulse");
  auto* empty = SceneObject::Create("Empty")->AddComponent<ClipAnimation>();
  EXPECT_FALSE(empty->Play());
  EXPECT_TRUE(log.Contains("ClipAnimation: \"Empty\" has no clip to play"));
}

}  // namespace
}  // namespace engine
