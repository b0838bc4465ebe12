// The PlaySound forms hand each argument to its own setting, and a sound's
// end, its handle, its callbacks and the waits on it agree to the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "audio/AudioStream.h"
#include "audio/AudioStreamContainer.h"
#include "audio/AudioTestFixture.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "foundation/core/RoutineHandler.h"

namespace {

using namespace QEV::Audio;
using engine::Time;

bool PlaysIn(StreamGroup group, const PlayingSound& sound) {
  for (const PlayingSound& playing : AudioController::GetGroup(group)->GetAllPlaying())
    if (playing == sound) return true;
  return false;
}

class PlaySoundForms : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    clip = AddClip("chime", 0.5f);
    bell = AddClip("bell", 0.5f);
    speaker = engine::SceneObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  }

  // The frames from now until the source next starts playing.
  int FramesUntilPlaying(engine::AudioSource* source) {
    for (int frames = 0; frames < 600; ++frames) {
      if (source->isPlaying()) return frames;
      Frames(1);
    }
    return -1;
  }

  AudioController::Clip clip;
  AudioController::Clip bell;
  engine::AudioSource* speaker = nullptr;
};

TEST_F(PlaySoundForms, AClipWithGroupVolumeAndLoop) {
  PlayingSound sound = AudioController::PlaySound(clip, StreamGroup::VOICE, 0.25f, true);
  ASSERT_TRUE(sound.IsPlaying());
  EXPECT_TRUE(PlaysIn(StreamGroup::VOICE, sound));
  EXPECT_FALSE(PlaysIn(StreamGroup::FX, sound));
  EXPECT_FLOAT_EQ(sound.stream()->volume_self, 0.25f);
  EXPECT_TRUE(sound.stream()->src->loop());
  Frames(90);  // three lengths: a loop goes on
  EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(PlaySoundForms, ClipsWithGroupIntervalsVolumeAndLoop) {
  const AudioController::Clips clips{clip, bell};
  PlayingSound sound = AudioController::PlaySound(clips, StreamGroup::MUSIC, {0.25f, 0.5f}, 0.5f, false);
  ASSERT_TRUE(sound.IsSequence());
  EXPECT_TRUE(PlaysIn(StreamGroup::MUSIC, sound));
  EXPECT_FLOAT_EQ(sound.stream()->volume_self, 0.5f);
  engine::AudioSource* source = sound.stream()->src.get();
  EXPECT_EQ(FramesUntilPlaying(source), 15) << "the first interval, 0.25 s";
  EXPECT_EQ(source->clip()->name(), "chime");
  Frames(30);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(FramesUntilPlaying(source), 30) << "the second interval, 0.5 s";
  EXPECT_EQ(source->clip()->name(), "bell");
  EXPECT_FALSE(source->loop());
}

TEST_F(PlaySoundForms, ClipsOnACallersSourceWithEverySetting) {
  int completed = 0, completedAt = -1;
  const AudioController::Clips clips{clip, bell};
  const float left = AudioController::PlaySound(clips, speaker, StreamGroup::VOICE, {0.25f, 0.25f}, 0.75f, false,
                                                2.0f, [&] {
                                                  ++completed;
                                                  completedAt = Time::frameCount();
                                                });
  const int start = Time::frameCount();
  EXPECT_GT(left, 0.0f);
  EXPECT_EQ(FramesUntilPlaying(speaker), 15);
  EXPECT_FLOAT_EQ(speaker->pitch(), 2.0f);
  EXPECT_FALSE(speaker->loop());
  // The same clip at full volume in the same group, on another source.
  auto* reference = engine::SceneObject::Create("Reference")->AddComponent<engine::AudioSource>();
  AudioController::PlaySound(clip, reference, StreamGroup::VOICE);
  ASSERT_GT(reference->volume(), 0.0f);
  EXPECT_FLOAT_EQ(speaker->volume() / reference->volume(), 0.75f);
  Frames(120);
  EXPECT_EQ(completed, 1);
  // Two pauses of 0.25 s and two clips of 0.5 s at double speed: one second.
  EXPECT_EQ(completedAt - start, 60);
}

TEST_F(PlaySoundForms, NamesOnACallersSourceWithEverySetting) {
  int completed = 0, completedAt = -1;
  AudioController::PlaySound(std::vector<std::string>{"chime", "bell"}, speaker, StreamGroup::MUSIC, 0.5f, 0.25f,
                             false, 0.5f, [&] {
                               ++completed;
                               completedAt = Time::frameCount();
                             });
  const int start = Time::frameCount();
  EXPECT_EQ(FramesUntilPlaying(speaker), 30) << "the interval comes before the first name too";
  EXPECT_EQ(speaker->clip()->name(), "chime");
  EXPECT_FLOAT_EQ(speaker->pitch(), 0.5f);
  Frames(300);
  EXPECT_EQ(completed, 1);
  // Two pauses of 0.5 s and two clips of 0.5 s at half speed: three seconds.
  EXPECT_EQ(completedAt - start, 180);
}

engine::Routine WaitOnSound(PlayingSound sound, int* at) {
  co_await sound;
  *at = Time::frameCount();
}

engine::Routine WaitSeconds(float seconds, bool realtime, int* at) {
  if (realtime) {
    co_await engine::WaitForSecondsRealtime{seconds};
  } else {
    co_await engine::WaitForSeconds{seconds};
  }
  *at = Time::frameCount();
}

// Late in a long session (large clock values, reused routine slots), a sound
// of n/60 s ends on frame n, and everything that waits on it hears so then.
TEST_F(PlaySoundForms, ASoundsEndAndTheWaitsOnItFallOnTheSameFrame) {
  for (int i = 0; i < 20; ++i) {
    QEV::RoutineHandler::Start(engine::Yield(engine::NextFrame{}), nullptr, false);
    Frames(37);
  }
  for (float length : {0.3f, 0.5f, 1.0f, 1.7f, 2.5f}) {
    SCOPED_TRACE(length);
    const std::string name = "clip" + std::to_string(length);
    AddClip(name, length);
    const int expected = static_cast<int>(length * 60 + 0.5f);
    const int start = Time::frameCount();
    int stopped = -1, emptied = -1, completed = -1, awaited = -1, scaled = -1, real = -1;
    PlayingSound sound = AudioController::PlaySound(name);
    sound.OnComplete([&] { completed = Time::frameCount(); });
    engine::AudioSource* source = sound.stream()->src.get();
    QEV::RoutineHandler::Start(WaitSeconds(sound.TimeLeft(), false, &scaled));
    QEV::RoutineHandler::Start(WaitOnSound(sound, &awaited));
    QEV::RoutineHandler::Start(WaitSeconds(sound.TimeLeft(), true, &real));
    while (Time::frameCount() - start < expected + 5) {
      Frames(1);
      if (stopped < 0 && !source->isPlaying()) stopped = Time::frameCount();
      if (emptied < 0 && sound == nullptr) emptied = Time::frameCount();
    }
    for (int at : {stopped, emptied, completed, awaited, scaled, real}) EXPECT_EQ(at - start, expected);
  }
}

}  // namespace
