/*
 * Runs an instruction that moves a float or a vector to a target over a duration, partly through
 * the world's frames and partly by calling MoveNext directly. For the frame-driven tests a runner
 * starts it on a host component, while listeners collect the reported values and the runner counts
 * completions. Starting a routine takes its first step at once, so the expected counts include one
 * value from before the first counted frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "framework/ui/components/DoSmoothInstruction.h"

using engine::Time;
using engine::Vector3;
using engine::World;
using QEV::DoSmoothInstruction;

namespace {

constexpr float kFrame = 0.1f;  // 10 frames a second

struct Host : engine::Component {};

// Runs the instruction on a component, started after a first frame so that
// its immediate first step sees a frame time, as when started from game code.
struct Runner {
  Runner() {
    World::Step(kFrame);
    host = engine::SceneObject::Create("Host")->AddComponent<Host>();
  }
  void Start(const std::shared_ptr<DoSmoothInstruction>& instruction) {
    // The callback keeps this runner's address, so the runner must stay alive and in place until
    // the instruction has finished.
    instruction->OnComplete([this] {
      ++completions;
      // Counts the values reported so far. The last value is reported before completion, so
      // finishing on the 20th step gives 20 and not 19.
      completedAt = static_cast<int>(values.size());
    });
    host->StartRoutine(instruction);
  }
  Host* host = nullptr;
  std::vector<float> values;
  int completions = 0;
  int completedAt = -1;  // how many values had been reported
};

}  // namespace

TEST(DoSmoothInstruction, FloatReachesItsTargetAfterItsDurationAndCompletesOnce) {
  Runner run;
  auto smooth = std::make_shared<DoSmoothInstruction>(0.0f, 10.0f, 2.0f, [&](float v) { run.values.push_back(v); });
  smooth->SetUnscaleTime(true);
  Time::SetTimeScale(0);  // unscaled time goes on regardless
  run.Start(smooth);
  // The start has already taken one step, so 19 of these frames reach the target. The other 11
  // show that nothing more is reported after the end.
  World::RunFrames(30, kFrame);

  ASSERT_EQ(run.values.size(), 20u) << "2 s at 10 frames a second";
  // 10 units in 2 s is 5 a second, or 0.5 for each frame of 0.1 s: 0.5, 1.0 and so on up to 10.
  for (size_t i = 0; i < run.values.size(); ++i) EXPECT_FLOAT_EQ(run.values[i], 0.5f * static_cast<float>(i + 1));
  EXPECT_EQ(run.values.back(), 10.0f);
  EXPECT_EQ(run.completions, 1);
  EXPECT_EQ(run.completedAt, 20) << "completes at the step that lands on the target";
  EXPECT_FALSE(smooth->MoveNext()) << "a finished instruction stays finished";
  EXPECT_EQ(run.completions, 1);
}

TEST(DoSmoothInstruction, VectorMovesStraightAtItsRateAndCompletesOnce) {
  Runner run;
  std::vector<Vector3> points;
  const Vector3 from(1, 1, 0), to(4, 5, 0);  // 5 units apart
  auto smooth = std::make_shared<DoSmoothInstruction>(from, to, 1.0f, [&](Vector3 v) {
    points.push_back(v);
    // The number is a placeholder: completedAt is taken from the size of run.values, so each point
    // needs an entry there too.
    run.values.push_back(0);
  });
  run.Start(smooth);
  World::RunFrames(20, kFrame);

  ASSERT_EQ(points.size(), 10u);
  for (size_t i = 0; i < points.size(); ++i) {
    // The 5 units take 1 s, so a step covers 0.5 of them: 0.3 in x and 0.4 in y. The tenth step
    // arrives at (4, 5, 0).
    const float k = static_cast<float>(i + 1) / 10;
    EXPECT_NEAR(points[i].x, 1 + 3 * k, 1e-4f) << "step " << i;
    EXPECT_NEAR(points[i].y, 1 + 4 * k, 1e-4f) << "step " << i;
    EXPECT_EQ(points[i].z, 0);
  }
  EXPECT_NEAR(Vector3::Distance(points.back(), to), 0, 1e-5f);
  EXPECT_EQ(run.completions, 1);
  EXPECT_EQ(run.completedAt, 10);
}

TEST(DoSmoothInstruction, GameTimeInstructionHoldsStillWhilePaused) {
  Runner run;
  run.Start(std::make_shared<DoSmoothInstruction>(0.0f, 1.0f, 1.0f, [&](float v) { run.values.push_back(v); }));
  // This value comes from the start itself, before any further frame has run.
  ASSERT_EQ(run.values.size(), 1u);
  EXPECT_FLOAT_EQ(run.values[0], 0.1f);

  Time::SetTimeScale(0);
  World::RunFrames(5, kFrame);
  // One value from the start and five from the paused frames. The steps have zero length, so the
  // value is repeated and the instruction does not complete.
  ASSERT_EQ(run.values.size(), 6u) << "still reports every frame";
  for (float v : run.values) EXPECT_FLOAT_EQ(v, 0.1f);
  EXPECT_EQ(run.completions, 0);

  Time::SetTimeScale(1);
  World::RunFrames(12, kFrame);
  EXPECT_EQ(run.completions, 1);
  // From 0.1 the target is nine steps away, so 6 + 9 = 15 values. The last three of the 12 frames
  // add nothing.
  EXPECT_EQ(run.values.size(), 15u);
  EXPECT_FLOAT_EQ(run.values.back(), 1.0f);
}

TEST(DoSmoothInstruction, NoDurationReportsTheTargetAtTheFirstStepAndCompletes) {
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    std::vector<float> floats;
    std::vector<Vector3> vectors;
    int completions = 0;
    // MoveNext is called by hand here, so neither a host nor a frame time is needed to reach the
    // target.
    DoSmoothInstruction f(2.0f, 7.0f, duration, [&](float v) { floats.push_back(v); });
    DoSmoothInstruction v(Vector3(1, 2, 3), Vector3(-1, 0, 5), duration, [&](Vector3 p) { vectors.push_back(p); });
    f.OnComplete([&] { ++completions; });
    v.OnComplete([&] { ++completions; });
    // Zero and negative durations both leave the rate at 0, and the target is reported directly
    // instead of being approached.
    EXPECT_EQ(f.multiplier, 0);
    EXPECT_FALSE(f.MoveNext());
    EXPECT_FALSE(v.MoveNext());
    EXPECT_EQ(floats, std::vector<float>{7.0f});
    EXPECT_EQ(vectors, std::vector<Vector3>{Vector3(-1, 0, 5)});
    EXPECT_EQ(completions, 2);
  }
}

TEST(DoSmoothInstruction, FromRunsTheOtherWayAtTheSameRate) {
  Runner run;
  auto smooth = std::make_shared<DoSmoothInstruction>(1.0f, 0.0f, 1.0f, [&](float v) { run.values.push_back(v); });
  // The call does its work inside the check: it swaps the ends, so an instruction built to go from
  // 1 to 0 now rises from 0 to 1. It has to come before the start, since the first step is taken
  // there.
  EXPECT_EQ(&smooth->From(), smooth.get());
  run.Start(smooth);
  World::RunFrames(15, kFrame);
  ASSERT_EQ(run.values.size(), 10u);
  for (size_t i = 0; i < run.values.size(); ++i)
    EXPECT_NEAR(run.values[i], 0.1f * static_cast<float>(i + 1), 1e-5f);
  EXPECT_EQ(run.values.back(), 1.0f);
  EXPECT_EQ(run.completions, 1);
}

TEST(DoSmoothInstruction, EveryCompletionActionRunsAndSetupChains) {
  int first = 0, second = 0;
  // A zero duration finishes in a single MoveNext, which is enough to run both completion actions
  // in turn.
  DoSmoothInstruction smooth(0.0f, 1.0f, 0.0f, nullptr);
  DoSmoothInstruction& chained = smooth.OnComplete([&] { ++first; }).OnComplete([&] { ++second; }).SetUnscaleTime(true);
  EXPECT_EQ(&chained, &smooth);
  EXPECT_TRUE(smooth.unscaledTime);
  EXPECT_FALSE(smooth.MoveNext()) << "no listener needed to run";
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}
