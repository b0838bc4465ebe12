// The utilities that stand on the engine's tweens, animators and physics.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/extensions/Extensions.h"

using Ext = Extensions::Extensions;
using namespace engine;

namespace {

// One step at 60 frames a second; the frame counts in the tests below are durations divided by
// this value.
constexpr float kFrame = 1.0f / 60.0f;

struct Host : Component {};

}  // namespace

TEST(EngineUtilities, KillIfPlayingKillsOnlyAPlayingTween) {
  SceneObject* object = SceneObject::Create("Mover");
  World::Step(kFrame);

  // Linear easing makes the halfway value exact: 30 frames of 1/60 s are half of the 1 s tween, so
  // x has gone from 0 to 5 when the tween is killed.
  tween::Tween playing = tween::MoveX(object->transform(), 10, 1).SetEase(tween::Ease::Linear);
  World::RunFrames(30);
  Ext::KillIfPlaying(playing);
  EXPECT_FALSE(playing.IsActive());
  EXPECT_FLOAT_EQ(object->transform().position().x, 5);  // left where it was

  // This tween starts at 5 and gets a single frame, so x can reach 20 only if the kill jumps to
  // the end value first.
  tween::Tween completed = tween::MoveX(object->transform(), 20, 1);
  World::Step(kFrame);
  Ext::KillIfPlaying(completed, true);
  EXPECT_FALSE(completed.IsActive());
  EXPECT_FLOAT_EQ(object->transform().position().x, 20);  // completed first

  tween::Tween paused = tween::MoveX(object->transform(), 0, 1);
  paused.Pause();
  Ext::KillIfPlaying(paused);
  EXPECT_TRUE(paused.IsActive()) << "a paused tween is not playing, so it stays";
  Ext::KillIfPlaying(tween::Tween{});  // an empty handle is harmless
}

TEST(EngineUtilities, GetCurrentClipLengthReadsTheControllersClips) {
  SceneObject* object = SceneObject::Create("Animated");
  auto* animator = object->AddComponent<Animator>();
  EXPECT_EQ(Ext::GetCurrentClipLength(*animator, "throw"), 0) << "no controller yet";
  animator->SetController(AnimatorController::Parse(
      "Throw", R"({"clips": {"idle": 1.0, "throw": 1.25},
                  "layers": [{"name": "Base Layer", "states": {"idle": {"loop": true}, "throw": {}}}]})"));
  // No frame passes between the two queries, yet each gives its own length: the clip is looked up
  // by name, whatever state the animator is in.
  EXPECT_FLOAT_EQ(Ext::GetCurrentClipLength(*animator, "throw"), 1.25f);
  EXPECT_FLOAT_EQ(Ext::GetCurrentClipLength(*animator, "idle"), 1.0f);
  EXPECT_EQ(Ext::GetCurrentClipLength(*animator, "catch"), 0);
}

TEST(EngineUtilities, ProjectileMotionFliesToItsTargetOnTheComputedFrame) {
  Physics2D::SetGravity({0, -9.81f});
  SceneObject* object = SceneObject::Create("Box");
  Host* host = object->AddComponent<Host>();
  World::Step(kFrame);
  // To (4, 2): launch angle atan2(2, 4), v² = 4 / (sin 2a / g) = 49.05, x speed
  // 6.264, a flight of 0.6386 s: 39 steps of 1/60 s, the first at the start.
  const int begun = Time::frameCount();
  // Stays -1 until the landing callback stores its frame. The callback holds this local by
  // reference, so the flight has to land before the test returns.
  int landed = -1;
  host->StartRoutine(Ext::ProjectileMotion(object->transform(), {4, 2}, {0, 0}, true,
                                                  [&] { landed = Time::frameCount(); }));
  // 38 steps cover 0.6333 s, short of the 0.6386 s flight, and the 39th reaches 0.65 s. The first
  // step is taken inside StartRoutine, so the callback comes 39 frames after begun.
  World::RunFrames(38);
  EXPECT_EQ(landed, -1);
  World::Step(kFrame);
  EXPECT_EQ(landed - begun, 39);
  EXPECT_NEAR(object->transform().position().x, 4, 6.264f * kFrame) << "within one step of the target";

  // The shrink runs on after the landing: 0.6 in 1.2 s, then 0.25.
  World::RunFrames(72 - 39 - 1);
  // 71 of the 72 frames of the 1.2 s shrink have passed here, so the final scale must not be set
  // yet.
  EXPECT_GT(object->transform().localScale().x, 0.25f);
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.25f);
}

TEST(EngineUtilities, AFlightWithoutASolutionIsLoggedAndStillGoesOn) {
  struct Case {
    const char* what;
    Vector2 gravity, target;
  };
  // In v² = distance / (sin 2a / g) a level target has a = 0 and so sin 2a = 0, zero gravity
  // divides by zero, and a target straight above has a = 90 degrees, where sin 2a vanishes and no
  // x speed is left.
  const Case cases[] = {{"level target", {0, -9.81f}, {5, 0}},
                        {"no gravity", {0, 0}, {4, 2}},
                        {"straight above", {0, -9.81f}, {0, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Physics2D::SetGravity(c.gravity);
    SceneObject* object = SceneObject::Create("Box");
    Host* host = object->AddComponent<Host>();
    LogCapture log;
    bool next = false;
    host->StartRoutine(
        Ext::ProjectileMotion(object->transform(), c.target, {0, 0}, false, [&] { next = true; }));
    // No frame has been stepped, so the callback ran and the object was put on the target within
    // StartRoutine itself.
    EXPECT_TRUE(next);
    EXPECT_EQ(object->transform().position(), (Vector3{c.target.x, c.target.y, 0}));
    EXPECT_EQ(log.OfType(LogType::Error).size(), 1u);
  }
}
