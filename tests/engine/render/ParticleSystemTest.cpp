/*
 * Drives particle systems through simulated frames and checks their play state, clock and particle
 * count. The expected times follow from 60 frames a second, so 6 frames move the clock by 0.1 s.
 * Systems are set up on inactive objects and activated afterwards, because activation is what
 * triggers playing on awake.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

ParticleSystem* MakeSystem(const std::string& name, bool playOnAwake = false) {
  SceneObject* object = SceneObject::Create(name);
  object->SetActive(false);
  auto* system = object->AddComponent<ParticleSystem>();
  // Must come before the activation below, which acts on this flag.
  system->SetPlayOnAwake(playOnAwake);
  object->SetActive(true);
  return system;
}

TEST(ParticleSystem, PlayPauseStopClearAndEmit) {
  ParticleSystem* system = MakeSystem("Sparks");
  EXPECT_TRUE(system->isStopped());
  system->Play();
  EXPECT_TRUE(system->isPlaying());
  EXPECT_TRUE(system->isEmitting());
  system->Play();  // already playing: not a new start
  EXPECT_EQ(system->playCount(), 1);
  system->Emit(12);
  // A negative count neither adds nor removes particles, so 12 remain.
  system->Emit(-4);
  EXPECT_EQ(system->particleCount(), 12);

  World::RunFrames(6);
  EXPECT_NEAR(system->time(), 0.1f, 1e-5f);
  system->Pause();
  World::RunFrames(6);
  EXPECT_TRUE(system->isPaused());
  EXPECT_NEAR(system->time(), 0.1f, 1e-5f);
  system->Play();  // resumes where it was
  // Resuming from a pause counts as a start, unlike the call made while already playing.
  EXPECT_EQ(system->playCount(), 2);
  EXPECT_NEAR(system->time(), 0.1f, 1e-5f);

  system->Stop();  // emitted particles stay until cleared
  EXPECT_TRUE(system->isStopped());
  EXPECT_EQ(system->time(), 0);
  EXPECT_EQ(system->particleCount(), 12);
  system->Clear();
  EXPECT_EQ(system->particleCount(), 0);
}

TEST(ParticleSystem, AOneShotEndsOnTheLastFrameOfItsDurationALoopGoesOn) {
  ParticleSystem* once = MakeSystem("Once");
  once->SetLoop(false);
  once->SetDuration(0.5f);
  ParticleSystem* looping = MakeSystem("Loop");
  looping->SetDuration(0.5f);
  once->Play();
  looping->Play();
  // 29 frames are 0.483 s; the next one reaches the duration of 0.5 s.
  World::RunFrames(29);
  EXPECT_TRUE(once->isPlaying());
  World::RunFrames(1);
  EXPECT_TRUE(once->isStopped());
  World::RunFrames(40);
  EXPECT_TRUE(looping->isPlaying());
  // 70 frames in all are two full rounds of 30 and 10 frames into the third.
  EXPECT_NEAR(looping->time(), 10.0f / 60, 1e-4f);
}

TEST(ParticleSystem, ChildrenFollowAndActivationPlaysOnAwake) {
  ParticleSystem* parent = MakeSystem("Burst");
  ParticleSystem* child = MakeSystem("Smoke");
  child->transform().SetParent(&parent->transform());
  parent->Play(false);
  EXPECT_TRUE(child->isStopped());
  // The parent is already playing, yet the call still reaches the child.
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  child->Emit(3);
  parent->Clear();
  EXPECT_EQ(child->particleCount(), 0);
  parent->Stop();
  EXPECT_TRUE(child->isStopped());

  SceneObject* light = SceneObject::Create("Light");
  light->SetActive(false);
  auto* onAwake = light->AddComponent<ParticleSystem>();
  // A new component has the flag on, which is why MakeSystem sets it explicitly.
  EXPECT_TRUE(onAwake->playOnAwake());
  EXPECT_TRUE(onAwake->isStopped());
  light->SetActive(true);  // shown: it plays
  EXPECT_TRUE(onAwake->isPlaying());
  onAwake->Emit(5);
  light->SetActive(false);  // hidden: stopped and empty
  EXPECT_TRUE(onAwake->isStopped());
  EXPECT_EQ(onAwake->particleCount(), 0);
}

}  // namespace
}  // namespace engine
