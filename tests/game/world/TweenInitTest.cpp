// The game pause holds the tweens that were playing, and only those come back.
#include "game/world/TweenInit.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/core/AwakeStatic.h"
#include "framework/ui/PauseManager.h"
#include "support/TempDataDir.h"

namespace gametest {
namespace {

namespace tw = engine::tween;
using engine::World;
using QEV::PauseManager;
using QEV::TweenInit;

constexpr float kFrame = 1.0f / 60.0f;

class TweenInitTest : public ::testing::Test {
 protected:
  // Real-time tweens: the pause's time scale of 0 alone would not stop them.
  static tw::Tween RealTimeMove(const char* name, float to) {
    engine::Transform& t = engine::SceneObject::Create(name)->transform();
    return tw::MoveX(t, to, 1.0f).SetEase(tw::Ease::Linear).SetIgnoreTimeScale();
  }
  static float X(const char* name) { return engine::SceneObject::Find(name)->transform().position().x; }

  testsupport::TempDataDir dir_;
};

TEST_F(TweenInitTest, ATweenRunningAtAPauseStandsStillUntilTheResume) {
  TweenInit::InitDefault();
  int endedOn = 0;
  RealTimeMove("Runner", 60).OnComplete([&] { endedOn = engine::Time::frameCount(); });
  World::RunFrames(20, kFrame);
  const float atPause = X("Runner");
  EXPECT_FLOAT_EQ(atPause, 20);

  PauseManager::SetPause(true);
  World::RunFrames(30, kFrame);
  EXPECT_EQ(X("Runner"), atPause);

  PauseManager::SetPause(false);
  World::RunFrames(39, kFrame);
  EXPECT_EQ(endedOn, 0);
  World::Step(kFrame);
  EXPECT_EQ(endedOn, 90);  // 60 frames of running plus the 30 of the pause
  EXPECT_EQ(X("Runner"), 60);
}

TEST_F(TweenInitTest, OnlyTheTweensPlayingAtThePauseResumeAndKilledOnesStayDead) {
  TweenInit::InitDefault();
  const tw::Tween playing = RealTimeMove("Playing", 60);
  const tw::Tween stopped = RealTimeMove("Stopped", 60);
  const tw::Tween killed = RealTimeMove("Killed", 60);
  World::RunFrames(10, kFrame);
  stopped.Pause();

  PauseManager::SetPause(true);
  EXPECT_FALSE(playing.IsPlaying());
  killed.Kill();
  World::RunFrames(5, kFrame);
  PauseManager::SetPause(false);

  EXPECT_TRUE(playing.IsPlaying());
  EXPECT_TRUE(stopped.IsActive());
  EXPECT_FALSE(stopped.IsPlaying());
  EXPECT_FALSE(killed.IsActive());
  World::RunFrames(10, kFrame);
  EXPECT_FLOAT_EQ(X("Playing"), 20);
  EXPECT_FLOAT_EQ(X("Stopped"), 10);
  EXPECT_FLOAT_EQ(X("Killed"), 10);
}

TEST_F(TweenInitTest, AResumeWithoutAPauseChangesNothingAndASecondResumeNeither) {
  const tw::Tween stopped = RealTimeMove("Stopped", 60);
  stopped.Pause();
  TweenInit::OnPause(false);
  EXPECT_FALSE(stopped.IsPlaying());

  const tw::Tween playing = RealTimeMove("Playing", 60);
  TweenInit::OnPause(true);
  TweenInit::OnPause(false);
  EXPECT_TRUE(playing.IsPlaying());
  playing.Pause();
  TweenInit::OnPause(false);
  EXPECT_FALSE(playing.IsPlaying());
  EXPECT_FALSE(stopped.IsPlaying());
}

TEST_F(TweenInitTest, AClosedStartUpGateStopsTheEntryBeforeItListens) {
  QEV::AwakeStatic::enabled = false;
  EXPECT_THROW(TweenInit::InitDefault(), QEV::AwakeStatic::SkipAwakeStatic);
  RealTimeMove("Runner", 60);
  PauseManager::SetPause(true);
  World::RunFrames(30, kFrame);
  EXPECT_FLOAT_EQ(X("Runner"), 30);
}

}  // namespace
}  // namespace gametest
