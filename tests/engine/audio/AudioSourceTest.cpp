/*
 * Drives AudioSource by stepping World in quarter-second frames and compares its position, in
 * seconds and in samples, with the time that should have passed. The position moves by frame time
 * multiplied by pitch, so no sound device timing enters the results. The tests cover the ways a
 * source can stop, hold or jump: its end, looping, pausing, a listener pause, a new clip, position
 * setters and destruction.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/routines/Routine.h"

namespace engine {
namespace {

// Quarter-second frames keep every position exact in binary.
constexpr float kFrame = 0.25f;

// An empty component that gives the routine test something to start its routine on.
struct Runner : Component {};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    object_ = SceneObject::Create("Speaker");
    source_ = object_->AddComponent<AudioSource>();
    // Two seconds at 8000 Hz are 16000 samples, so a quarter-second frame at pitch 1 moves the
    // source by 2000 samples.
    source_->SetClip(AudioClip::Create("n_c_1-3", 2.0f, 8000));
  }
  SceneObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, TimeAdvancesWithUnscaledTimeAndPitchAndStopsAtTheEnd) {
  Time::SetTimeScale(0.5f);  // the game's time scale does not touch sounds
  source_->SetPitch(2.0f);
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(source_->timeSamples(), 0);
  // 3 * 0.25 s * pitch 2 = 1.5 s, or 12000 samples. If the time scale of 0.5 counted, this would
  // be 0.75 s.
  World::RunFrames(3, kFrame);
  EXPECT_FLOAT_EQ(source_->time(), 1.5f);
  EXPECT_EQ(source_->timeSamples(), 12000);
  World::Step(kFrame);  // reaches 2.0 s, the clip's end
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->time(), 0.0f);
  EXPECT_EQ(source_->timeSamples(), 0);
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsRound) {
  source_->SetLoop(true);
  source_->SetPitch(1.5f);
  source_->Play();
  // 6 * 0.25 * 1.5 = 2.25 s, and taking off the 2 s clip leaves 0.25 s.
  World::RunFrames(6, kFrame);  // 2.25 s of clip
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FLOAT_EQ(source_->time(), 0.25f);
  source_->SetLoop(false);
  // Five more frames add 1.875 s to the 0.25 s, which passes 2.0 s, so the source ends now that it
  // no longer loops.
  World::RunFrames(5, kFrame);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndStopOrPlayStartOver) {
  source_->Play();
  World::RunFrames(2, kFrame);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  // Twenty frames are 5 s, longer than the whole clip, so a pause that leaked time would show.
  World::RunFrames(20, kFrame);
  EXPECT_FLOAT_EQ(source_->time(), 0.5f);
  EXPECT_EQ(source_->timeSamples(), 4000);
  source_->UnPause();
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(source_->time(), 0.75f);

  source_->Play();  // from the start again
  EXPECT_EQ(source_->time(), 0.0f);
  World::Step(kFrame);
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FALSE(source_->isPaused());
  EXPECT_EQ(source_->time(), 0.0f);
  source_->Pause();  // pausing a stopped source keeps it stopped
  EXPECT_FALSE(source_->isPaused());
}

TEST_F(AudioSourceTest, AListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
  auto* ignoring = object_->AddComponent<AudioSource>();
  ignoring->SetClip(source_->clip());
  ignoring->SetIgnoreListenerPause(true);
  source_->Play();
  ignoring->Play();
  // The global pause leaves isPlaying true on a held source and only stops its position. Once
  // lifted, the source goes on without an UnPause.
  AudioListener::SetPause(true);
  World::RunFrames(2, kFrame);
  EXPECT_TRUE(source_->isPlaying());  // held, not paused by itself
  EXPECT_EQ(source_->time(), 0.0f);
  EXPECT_FLOAT_EQ(ignoring->time(), 0.5f);
  AudioListener::SetPause(false);
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(source_->time(), 0.25f);
}

TEST_F(AudioSourceTest, ANewClipStopsAndNoClipPlaysNothing) {
  source_->Play();
  World::Step(kFrame);
  source_->SetClip(AudioClip::Create("Loop_1", 30.0f));
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->time(), 0.0f);

  source_->SetClip(nullptr);
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->timeSamples(), 0);
  // With no clip there is no length to move within, so the position stays at 0.
  source_->SetTime(1.0f);
  EXPECT_EQ(source_->time(), 0.0f);
}

TEST_F(AudioSourceTest, PositionSettersClampToTheClip) {
  source_->Play();
  // A position past the end is cut to the clip's length of 2 s, and a negative one below is raised
  // to 0.
  source_->SetTime(5.0f);
  EXPECT_FLOAT_EQ(source_->time(), 2.0f);
  source_->SetTimeSamples(-3);
  EXPECT_EQ(source_->time(), 0.0f);
  source_->SetTimeSamples(6000);
  EXPECT_FLOAT_EQ(source_->time(), 0.75f);
}

TEST_F(AudioSourceTest, ARoutineSeesTheEndInTheFrameItHappens) {
  // Sources move on at frame start, so waits later in the same frame see it.
  source_->Play();
  int endedAtFrame = -1;
  auto* runner = SceneObject::Create("Runner")->AddComponent<Runner>();
  // The source and the result are passed as parameters because a coroutine copies those into its
  // frame. Captures would live in the lambda object, which is gone once this statement ends, while
  // the routine runs on for frames.
  runner->StartRoutine([](AudioSource* s, int* ended) -> Routine {
    while (s->isPlaying()) co_await NextFrame{};
    *ended = Time::frameCount();
  }(source_, &endedAtFrame));
  const int start = Time::frameCount();
  World::RunFrames(10, kFrame);
  // 2 s in frames of 0.25 s is 8 frames. A result of start + 9 would mean that the routine saw the
  // end one frame late.
  EXPECT_EQ(endedAtFrame, start + 8);
}

TEST_F(AudioSourceTest, DestroyedSourcesAreLeftOut) {
  source_->Play();
  // The source is destroyed while still playing, the case in which a stale entry could be stepped.
  DestroyImmediate(object_);
  World::RunFrames(3, kFrame);  // must not touch the dead source
  auto* other = SceneObject::Create("Other")->AddComponent<AudioSource>();
  other->SetClip(AudioClip::Create("ph-1", 1.0f));
  other->Play();
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(other->time(), 0.25f);
}

TEST(AudioListenerTest, VolumeIsClampedAndPauseKept) {
  AudioListener::SetVolume(1.5f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(-1.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  AudioListener::SetVolume(0.25f);
  EXPECT_EQ(AudioListener::volume(), 0.25f);
  EXPECT_FALSE(AudioListener::pause());
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
}

}  // namespace
}  // namespace engine
