/*
 * Steps the world frame by frame to check three small components: one turns its object by a fixed
 * angle each frame, one destroys its object after a delay in game time, and one logs an error and
 * hides its object. Results are read from the object's angle, from a reference that turns empty on
 * destruction, or from its active flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "framework/ui/components/DestroyWithDelay.h"
#include "framework/ui/components/EndlessRotation.h"
#include "framework/ui/components/ObsoletedObjectComponent.h"

using engine::Ref;
using engine::SceneObject;
using engine::Time;
using engine::Vector3;
using engine::World;

TEST(EndlessRotation, TurnsBySpeedEveryFrameWhateverTheTimeScale) {
  SceneObject* object = SceneObject::Create("Spinner");
  auto* spin = object->AddComponent<QEV::EndlessRotation>();
  EXPECT_EQ(spin->speed(), Vector3(0, 0, 1));
  World::RunFrames(3, 0.5f);
  // Three frames of half a second turn it by 3 degrees, not 1.5, so the frame length plays no
  // part.
  EXPECT_FLOAT_EQ(object->transform().localEulerAngles().z, 3);

  spin->SetSpeed({0, 0, -100});
  EXPECT_EQ(spin->rotate_per_frame, Vector3(0, 0, -100));
  Time::SetTimeScale(0);  // paused: still spinning, per frame not per second
  World::RunFrames(2, 1.0f / 60);
  // 3 - 200 is -197, and adding a full turn of 360 gives 163.
  EXPECT_FLOAT_EQ(object->transform().localEulerAngles().z, 163) << "3 - 200, wrapped into a turn";
}

TEST(EndlessRotation, TakesTheSpeedSetBeforeItWasCreated) {
  SceneObject* object = SceneObject::Create("Spinner");
  object->SetActive(false);
  auto* spin = object->AddComponent<QEV::EndlessRotation>();
  // Written while the object is inactive, so creation must keep this value and not put a default
  // over it. Ten frames of 45 degrees make 450, which wraps to 90.
  spin->current_speed = {0, 0, 45};
  object->SetActive(true);
  World::RunFrames(10);
  EXPECT_FLOAT_EQ(object->transform().localEulerAngles().z, 90);
}

// Quarter-second frames keep the clock exact.
TEST(DestroyWithDelay, DestroysItsObjectAfterItsDelayInGameTime) {
  World::Step(0.25f);
  SceneObject* object = SceneObject::Create("Temporary");
  auto* timer = object->AddComponent<QEV::DestroyWithDelay>();
  timer->seconds = 1;
  Ref<SceneObject> handle(object);
  // The delay counts from the component's first frame, so four frames make 3 × 0.25 = 0.75 s. The
  // single step after the pause brings it to the full second.
  World::RunFrames(4, 0.25f);
  EXPECT_TRUE(handle) << "0.75 s after its first frame";
  Time::SetTimeScale(0);
  World::RunFrames(20, 0.25f);
  EXPECT_TRUE(handle) << "a paused game holds the delay";
  Time::SetTimeScale(1);
  World::Step(0.25f);
  EXPECT_FALSE(handle);
}

TEST(DestroyWithDelay, WaitsThreeSecondsByDefault) {
  Ref<SceneObject> handle(SceneObject::Create("Temporary"));
  handle->AddComponent<QEV::DestroyWithDelay>();
  // The first frame starts the count, so 12 frames reach 2.75 s and the 13th reaches 3.
  World::RunFrames(12, 0.25f);
  EXPECT_TRUE(handle);
  World::Step(0.25f);
  EXPECT_FALSE(handle);
}

TEST(ObsoletedObjectComponent, LogsItsCommentAndHidesItsObjectOnItsFirstFrame) {
  engine::SceneManager::Register("Level", [] {});
  // The logged message includes the name of the current scene, so a scene with a known name has to
  // be loaded first.
  engine::SceneManager::LoadScene("Level");
  SceneObject* object = SceneObject::Create("OldBadge");
  auto* mark = object->AddComponent<QEV::ObsoletedObjectComponent>();
  // Setting the text after the component was added is early enough, as it is read on the first
  // frame.
  mark->comment = "Use NewBadge.\nRemove me.";
  EXPECT_TRUE(object->activeSelf());

  engine::LogCapture log;
  World::Step(0.1f);
  const auto errors = log.OfType(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "Game object OldBadge on scene Level are obsoleted: Use NewBadge.\nRemove me.");
  EXPECT_FALSE(object->activeSelf());
}
