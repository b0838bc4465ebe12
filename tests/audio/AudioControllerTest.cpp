/*
 * Checks the static controller through its public calls: clips are registered by name, sounds are
 * started in a group, simulated frames are run, and the outcome is read from handles, group
 * queries and audio sources. A PlayingSound compares equal to nullptr once its sound is over,
 * which is how most endings are observed here. Some calls give back such a handle, others the
 * seconds the sound will take.
 */
#include "audio/AudioController.h"

#include <gtest/gtest.h>

#include "audio/AudioHandlerExtensions.h"
#include "audio/AudioStream.h"
#include "audio/AudioStreamContainer.h"
#include "audio/AudioTestFixture.h"
#include "audio/Common.h"
#include "audio/LanguageAudio.h"
#include "engine/objects/SceneObject.h"

namespace {

using namespace QEV::Audio;
using audiotest::kFrame;

class AudioControllerTest : public audiotest::AudioFixture {};

TEST_F(AudioControllerTest, NewMusicStopsTheOldTrack) {
  AddClip("theme_a", 10);
  AddClip("theme_b", 10);
  PlayingSound old_track = AudioController::PlayMusic("theme_a");
  ASSERT_TRUE(old_track.IsPlaying());
  PlayingSound new_track = AudioController::PlayMusic("theme_b");
  // No frame has run since theme_b was started, so the old track must end inside the PlayMusic
  // call itself.
  EXPECT_TRUE(old_track == nullptr);
  EXPECT_TRUE(new_track.IsPlaying());
  EXPECT_TRUE(AudioController::IsSoundPlaying("theme_b", StreamGroup::MUSIC));
  EXPECT_FALSE(AudioController::IsSoundPlaying("theme_a", StreamGroup::MUSIC));
  // Music loops by default.
  Frames(static_cast<int>(12 / kFrame));
  // 12 s is about 720 frames, past the 10 s end of the clip, so a track that did not loop would be
  // over by now.
  EXPECT_TRUE(new_track.IsPlaying());
}

TEST_F(AudioControllerTest, VoiceGivesBackTheRunningLineWhileSoundsOverlap) {
  AddClip("line", 2);
  int first_done = 0;
  int second_done = 0;
  PlayingSound first = AudioController::Play(std::vector<std::string>{"line"})
                           .Group(1)
                           .AllowDuplicate(false)
                           .OnComplete([&] { ++first_done; })
                           .Start();
  Frames(30);
  // With duplicates refused, Start gives back the handle of the running line and applies this
  // request's volume and completion callback to it.
  PlayingSound again =
      AudioController::Play(std::vector<std::string>{"line"}).Group(1).AllowDuplicate(false).Volume(0.5f).OnComplete([&] {
        ++second_done;
      }).Start();
  EXPECT_TRUE(again == first);
  EXPECT_FLOAT_EQ(first.stream()->volume_self, 0.5f);
  // 30 frames of 1/60 s are 0.5 s, which leaves 2 - 0.5 = 1.5 s; a restart would read about 2.
  EXPECT_NEAR(again.TimeLeft(), 1.5f, 0.02f);  // not restarted
  EXPECT_TRUE(AudioController::PlayVoice("line") == first);
  EXPECT_EQ(AudioController::GetGroup(StreamGroup::VOICE)->GetAllPlaying().size(), 1u);
  RunUntil([&] { return first == nullptr; });
  EXPECT_EQ(first_done, 1);
  // Both callbacks hang on the one stream, so its single end runs each of them once.
  EXPECT_EQ(second_done, 1);

  PlayingSound a = AudioController::PlaySound("line");
  PlayingSound b = AudioController::PlaySound("line");
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_FALSE(a == b);
  EXPECT_EQ(AudioController::GetGroup(StreamGroup::FX)->GetAllPlaying().size(), 2u);
}

TEST_F(AudioControllerTest, NameListWithAnIntervalWaitsBeforeEveryName) {
  AddClip("one", 0.5f);
  AddClip("two", 0.5f);
  // The 1 s interval precedes the first name too: silence to 1 s, "one" to 1.5 s, silence to 2.5
  // s, then "two".
  PlayingSound sound = AudioController::PlaySound(std::vector<std::string>{"one", "two"}, StreamGroup::FX, 1.0f);
  ASSERT_TRUE(sound.IsSequence());
  engine::Ref<engine::AudioSource> source = sound.stream()->src;
  EXPECT_NEAR(RunUntil([&] { return source->isPlaying(); }), 1, 3 * kFrame);
  EXPECT_EQ(source->clip()->name(), "one");
  RunUntil([&] { return !source->isPlaying(); });
  EXPECT_NEAR(RunUntil([&] { return source->isPlaying(); }), 1, 3 * kFrame);
  EXPECT_EQ(source->clip()->name(), "two");
}

TEST_F(AudioControllerTest, TimeLeftFormsOnOwnSourceAndPool) {
  auto clip = AddClip("tap", 1.5f);
  engine::SceneObject* holder = engine::SceneObject::Create("Speaker");
  auto* source = holder->AddComponent<engine::AudioSource>();
  int completed = 0;
  EXPECT_FLOAT_EQ(AudioController::PlaySound(clip, source, StreamGroup::FX, 1, false, 1, [&] { ++completed; }), 1.5f);
  EXPECT_TRUE(source->isPlaying());
  // At pitch 0.5 the 1.5 s clip takes 1.5 / 0.5 = 3 s.
  EXPECT_FLOAT_EQ(AudioController::PlaySound("tap", nullptr, StreamGroup::FX, 1, false, 0.5f), 3.0f);
  // An unknown name still gives a short time above zero, so a caller that waits for it goes on.
  EXPECT_FLOAT_EQ(AudioController::PlaySound("missing", nullptr), 0.1f);
  Frames(static_cast<int>(1.6f / kFrame));
  EXPECT_EQ(completed, 1);
}

TEST_F(AudioControllerTest, GroupSwitchesAndShorthands) {
  EXPECT_TRUE(Common::IsMusicLikeGroup(StreamGroup::MUSIC));
  EXPECT_TRUE(Common::IsSoloGroup(StreamGroup::MUSIC));
  EXPECT_FALSE(Common::IsMusicLikeGroup(StreamGroup::VOICE));
  AudioController::MuteStreams(StreamGroup::FX, true);
  // VOICE reports the FX switch, while MUSIC has its own.
  EXPECT_TRUE(Common::IsGroupSettingsMuted(StreamGroup::VOICE));
  EXPECT_FALSE(Common::IsGroupSettingsMuted(StreamGroup::MUSIC));
  AudioController::EnableMusic(false);
  EXPECT_TRUE(Common::IsGroupSettingsMuted(StreamGroup::MUSIC));

  AudioController::SetStreamsVolume(StreamGroup::VOICE, 0.25f);
  EXPECT_FLOAT_EQ(AudioController::GetStreamVolume(StreamGroup::VOICE), 0.25f);
  EXPECT_FLOAT_EQ(Common::GetGroupVolume(StreamGroup::VOICE), 0.25f);

  EXPECT_EQ(AudioHandlerExtensions::Container(static_cast<StreamGroup>(7)), nullptr);
  EXPECT_EQ(AudioHandlerExtensions::Container(StreamGroup::MUSIC), AudioController::GetGroup(StreamGroup::MUSIC));
  auto clip = AddClip("chime", 1);
  EXPECT_EQ(LanguageAudio::GetSoundByName("CHIME", true), clip);
  AudioHandler request = AudioController::Play({clip});
  // The result is dropped, so SetGroup has to change the request in place.
  AudioHandlerExtensions::SetGroup(request, StreamGroup::VOICE);
  PlayingSound sound = AudioHandlerExtensions::SetVolume(request, 0.5f).Start();
  EXPECT_TRUE(AudioController::IsSoundPlaying("chime", StreamGroup::VOICE));
  // VOICE only reports the FX switch; its own mute is off.
  EXPECT_FALSE(sound.stream()->src->mute());
  EXPECT_EQ(AudioController::StopSound("chime", StreamGroup::VOICE), 1);
  EXPECT_TRUE(sound == nullptr);
}

}  // namespace
