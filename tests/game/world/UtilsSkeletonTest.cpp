// Starting skeletal animations in one call, now or after a random delay that
// dies with the skeleton.
#include "game/world/UtilsSkeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/ui/PauseManager.h"
#include "support/TempDataDir.h"

namespace gametest {
namespace {

using engine::World;
using engine::skeleton::SkeletonAnimation;
using QEV::UtilsSkeleton;

constexpr float kFrame = 1.0f / 60.0f;

class UtilsSkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Level", "Other"}) engine::SceneManager::Register(name, [] {});
    engine::SceneManager::LoadScene("Level");
    skeleton = engine::SceneObject::Create("Person")->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(engine::skeleton::SkeletonData::Create("Person", {{"Jump", 0.5f}, {"Idle", 1.0f}}));
  }

  std::string Current() const { return skeleton->AnimationName(); }
  bool CurrentLoops() const { return skeleton->state()->GetCurrent(0)->loop(); }

  // The draw the delayed call will make, with the seed it will make it from.
  static int FramesOfDraw(uint64_t seed, float from, float to) {
    engine::Random::Seed(seed);
    const float t = engine::Random::Range(from, to);
    engine::Random::Seed(seed);
    return static_cast<int>(std::ceil(t / kFrame - 1e-3f));
  }

  testsupport::TempDataDir dir_;
  SkeletonAnimation* skeleton = nullptr;
};

TEST_F(UtilsSkeletonTest, TwoClipsPlayTheFirstOnceThenLoopTheSecondAndOneClipLoops) {
  UtilsSkeleton::SetSkeletonAnimation(skeleton, "Jump", "Idle");
  EXPECT_EQ(Current(), "Jump");
  EXPECT_FALSE(CurrentLoops());
  World::RunFrames(31, kFrame);
  EXPECT_EQ(Current(), "Idle");
  EXPECT_TRUE(CurrentLoops());
  World::RunFrames(120, kFrame);
  EXPECT_EQ(Current(), "Idle");

  UtilsSkeleton::SetSkeletonAnimation(skeleton, "Jump");
  EXPECT_EQ(Current(), "Jump");
  EXPECT_TRUE(CurrentLoops());
  World::RunFrames(120, kFrame);
  EXPECT_EQ(Current(), "Jump");

  UtilsSkeleton::SetSkeletonAnimation(skeleton, "");
  EXPECT_EQ(Current(), "Jump");
}

TEST_F(UtilsSkeletonTest, ANullAnimationIsLoggedAndAStatelessOneIsInitialisedFirst) {
  engine::LogCapture log;
  UtilsSkeleton::SetSkeletonAnimation(nullptr, "Jump");
  EXPECT_TRUE(log.Contains("SetAnimation: Animation is null"));

  engine::SceneObject* hidden = engine::SceneObject::Create("Hidden");
  hidden->SetActive(false);
  auto* asleep = hidden->AddComponent<SkeletonAnimation>();
  asleep->SetSkeletonData(skeleton->skeletonData());
  ASSERT_FALSE(asleep->valid());
  UtilsSkeleton::SetSkeletonAnimation(asleep, "Idle");
  ASSERT_TRUE(asleep->valid());
  EXPECT_EQ(asleep->AnimationName(), "Idle");
}

TEST_F(UtilsSkeletonTest, ADelayedStartWaitsItsDrawnTimeLongerByAnyPause) {
  struct Case {
    int pausedFrames;
  };
  for (const Case& c : {Case{0}, Case{45}}) {
    const int frames = FramesOfDraw(7, 1, 3);
    ASSERT_GE(frames, 60);
    ASSERT_LE(frames, 180);
    UtilsSkeleton::SetSkeletonAnimation(skeleton, "Jump", "Idle", true, 1, 3);
    EXPECT_EQ(Current(), "") << c.pausedFrames;
    World::RunFrames(10, kFrame);
    QEV::PauseManager::SetPause(true);
    World::RunFrames(c.pausedFrames, kFrame);
    QEV::PauseManager::SetPause(false);
    World::RunFrames(frames - 11, kFrame);
    EXPECT_EQ(Current(), "") << c.pausedFrames;
    World::Step(kFrame);
    EXPECT_EQ(Current(), "Jump") << c.pausedFrames;
    skeleton->state()->ClearTracks();
  }
}

TEST_F(UtilsSkeletonTest, ADelayedStartDiesWithTheSkeletonAndWithItsScene) {
  engine::LogCapture log;
  UtilsSkeleton::SetSkeletonAnimation(skeleton, "Jump", "", true, 1, 1);
  engine::Destroy(&skeleton->gameObject());
  World::RunFrames(120, kFrame);
  EXPECT_FALSE(log.Contains("SetAnimation"));

  auto* other = engine::SceneObject::Create("Other")->AddComponent<SkeletonAnimation>();
  other->SetSkeletonData(engine::skeleton::SkeletonData::Create("Other", {{"Jump", 0.5f}}));
  UtilsSkeleton::SetSkeletonAnimation(other, "Jump", "", true, 1, 1);
  const engine::Ref<SkeletonAnimation> handle(other);
  engine::DontDestroyOnLoad(&other->gameObject());
  engine::SceneManager::LoadScene("Other");
  World::RunFrames(120, kFrame);
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->AnimationName(), "");
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace gametest
