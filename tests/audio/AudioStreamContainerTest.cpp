/*
 * Exercises one group of streams: its saved and unsaved volume and mute, its events, the pool of
 * streams it reuses, and the solo rule. A source's volume is the product of the stream's own
 * volume, the group volume and the group's fixed multiplier, so a change to the group has to reach
 * streams already playing. Streams made for the group stay in its list when idle, while those on a
 * caller's source leave it when they stop. That is why walks over the list and counts taken from
 * it need care.
 */
#include "audio/AudioStreamContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "audio/AudioStream.h"
#include "audio/AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"

namespace audiotest {
namespace {

using QEV::Audio::AudioGroupSettings;

class AudioStreamContainerTest : public AudioTest {};

TEST_F(AudioStreamContainerTest, SavedVolumeAndMuteSurviveARestart) {
  {
    AudioStreamContainer fx(FX, {false, false, 0.8f});
    AudioStreamContainer music(MUSIC, {true, true, 0.3f});
    fx.SetVolume(0.5f, true);
    music.Mute(true, true);
    // Without the save argument only the live volume changes, so the stored value stays at the 0.5
    // from before.
    fx.SetVolume(0.9f);  // not saved
  }
  engine::World::Step(kFrame);  // the save asked for runs on the next frame
  engine::Prefs::Reload();
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("qevgroupvolumeFX"), 0.5f);
  EXPECT_EQ(engine::Prefs::GetInt("qevgroupmutedMUSIC"), 1);

  // The controller's first use after the restart reads them back.
  EXPECT_FLOAT_EQ(Group(FX).Volume(), 0.5f);
  EXPECT_FALSE(Group(FX).IsMuted());
  EXPECT_TRUE(Group(MUSIC).IsMuted());
  // No volume was saved for MUSIC, so it reads 1; the group's 0.3 multiplier is not part of
  // Volume.
  EXPECT_FLOAT_EQ(Group(MUSIC).Volume(), 1.0f);
  const PlayingSound music = PlayIn(MUSIC, Clip("Loop_1", 40), true);
  ASSERT_TRUE(music.IsPlaying());
  // The restored mute must also reach a source that starts playing only afterwards.
  EXPECT_TRUE(music.stream()->src->mute());
}

TEST_F(AudioStreamContainerTest, OnlyOneMeansMutedInTheSavedMute) {
  engine::Prefs::SetInt("qevgroupmutedFX", 2);
  engine::Prefs::SetInt("qevgroupmutedVOICE", 1);
  EXPECT_FALSE(Group(FX).IsMuted());
  EXPECT_TRUE(Group(VOICE).IsMuted());
}

TEST_F(AudioStreamContainerTest, SetVolumeScalesSourcesAndTellsTheEffectiveVolume) {
  AudioStreamContainer& fx = Group(FX);
  const PlayingSound a = PlayIn(FX, Clip("ph-1"));
  const PlayingSound b = AudioControllerBase::Play({Clip("gp-1")}).Group(FX).Volume(0.5f).Start();
  std::vector<std::pair<float, float>> told;  // value told, Volume() during the event
  // The listener reads the group back while the event runs, to pin down that it is raised before
  // the new value is stored.
  fx.OnGroupVolumeChanged += [&](float v) { told.emplace_back(v, fx.Volume()); };

  fx.SetVolume(0.5f, true);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("qevgroupvolumeFX"), 0.5f);
  // Stream volume 1 * group volume 0.5 * FX multiplier 0.8 = 0.4; the second stream, at 0.5, gets
  // half of that.
  EXPECT_FLOAT_EQ(a.stream()->src->volume(), 0.4f);
  EXPECT_FLOAT_EQ(b.stream()->src->volume(), 0.2f);
  ASSERT_EQ(told.size(), 1u);
  // Listeners are told the effective 0.5 * 0.8 = 0.4, not the 0.5 that was passed in.
  EXPECT_FLOAT_EQ(told[0].first, 0.4f);
  EXPECT_FLOAT_EQ(told[0].second, 1.0f);  // still the previous value
  EXPECT_FLOAT_EQ(fx.Volume(), 0.5f);
  EXPECT_FLOAT_EQ(fx.VolumeMultiplierForStreams(), 0.4f);

  // The default MUSIC group plays a stream of volume 1 at 0.3.
  EXPECT_FLOAT_EQ(PlayIn(MUSIC, Clip("Loop_2", 30)).stream()->src->volume(), 0.3f);
}

TEST_F(AudioStreamContainerTest, ThrowingListenersAndHooksAreLoggedAndTheChangeStands) {
  AudioStreamContainer& fx = Group(FX);
  fx.OnGroupVolumeChanged += [](float) { throw std::runtime_error("volume listener"); };
  fx.OnSoundPlayingRequest += [](const std::optional<std::string>&, int& counter) {
    ++counter;
    throw std::runtime_error("playing hook");
  };
  engine::LogCapture log;
  fx.SetVolume(0.25f);
  // The event comes before the new value is stored, so an exception escaping from a listener would
  // leave the old volume in place.
  EXPECT_FLOAT_EQ(fx.Volume(), 0.25f);
  EXPECT_TRUE(log.Contains("Audio group FX"));
  EXPECT_TRUE(log.Contains("volume listener"));
  log.Clear();
  // The hook raised the counter from 0 to 1 before it threw, and a count above zero means playing
  // even though no stream has that name.
  EXPECT_TRUE(fx.IsSoundPlaying("nothing"));  // the counter as the hook left it
  EXPECT_TRUE(log.Contains("playing hook"));
}

TEST_F(AudioStreamContainerTest, MuteReachesEverySourceAndIsTold) {
  AudioStreamContainer& voice = Group(VOICE);
  const PlayingSound line = PlayIn(VOICE, Clip("n_c_1-1"));
  std::vector<bool> told;
  voice.groupMuted += [&](bool muted) { told.push_back(muted); };
  voice.Mute(true, true);
  EXPECT_TRUE(line.stream()->src->mute());
  EXPECT_EQ(engine::Prefs::GetInt("qevgroupmutedVOICE"), 1);
  voice.Mute(false);
  EXPECT_FALSE(line.stream()->src->mute());
  // The unmute was made without saving, so the stored 1 from the first call stays.
  EXPECT_EQ(engine::Prefs::GetInt("qevgroupmutedVOICE"), 1);  // not saved
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(AudioStreamContainerTest, StopSoundStopsEveryStreamOfThatNameAcrossOwnAndCallerSources) {
  AudioStreamContainer& fx = Group(FX);
  const auto clip = Clip("ph-1", 3);
  auto* holder = engine::SceneObject::Create("Holder");
  auto* own1 = holder->AddComponent<engine::AudioSource>();
  auto* own2 = holder->AddComponent<engine::AudioSource>();
  // Caller-owned streams first, so that each leaving the list during the walk
  // would make a walk over the live list skip the next one.
  const PlayingSound s1 = PlayIn(FX, clip, false, own1);
  const PlayingSound s2 = PlayIn(FX, clip, false, own2);
  const PlayingSound s3 = PlayIn(FX, clip);
  const PlayingSound other = PlayIn(FX, Clip("gp-1"));
  int told = -1;
  fx.OnStopSound += [&](const std::optional<std::string>& name, int& count) {
    // The listener gets the name as the caller wrote it, although matching against "ph-1" ignores
    // case.
    EXPECT_EQ(name, std::optional<std::string>("PH-1"));
    told = count;
  };

  // An empty name matches nothing and raises no event, so told keeps its -1; it does not mean
  // "stop everything".
  EXPECT_EQ(fx.StopSound(""), 0);
  EXPECT_EQ(told, -1);
  EXPECT_EQ(fx.StopSound("PH-1"), 3);
  EXPECT_EQ(told, 3);
  EXPECT_FALSE(own1->isPlaying());
  EXPECT_FALSE(own2->isPlaying());
  EXPECT_TRUE(s1 == nullptr && s2 == nullptr && s3 == nullptr);
  EXPECT_TRUE(other.IsPlaying());
  EXPECT_FALSE(fx.IsSoundPlaying("ph-1"));
  EXPECT_TRUE(fx.IsSoundPlaying("GP-1"));
}

TEST_F(AudioStreamContainerTest, StopSoundsStopsAllAndTellsThePoolSize) {
  AudioStreamContainer& fx = Group(FX);
  auto* own = engine::SceneObject::Create("Holder")->AddComponent<engine::AudioSource>();
  PlayIn(FX, Clip("a"), false, own);
  PlayIn(FX, Clip("b"));
  PlayIn(FX, Clip("c"));
  // Counted before the stop, because the stream on the caller's source then leaves elements; the
  // event reports this earlier size.
  const int pool = static_cast<int>(fx.elements.size());
  int told = -1;
  fx.OnStopSound += [&](const std::optional<std::string>& name, int& count) {
    // A missing name tells listeners that the whole group is stopped, not one sound.
    EXPECT_FALSE(name.has_value());
    told = count;
  };
  fx.StopSounds();
  EXPECT_EQ(told, pool);
  EXPECT_FALSE(fx.IsSoundPlayingAny());
  EXPECT_FALSE(own->isPlaying());
}

// A fading stop acts on playing streams only, and a new sound on a stream
// cancels a fade that still runs there: neither may fade out or stop it.
TEST_F(AudioStreamContainerTest, AFadingStopLeavesIdleStreamsAloneAndANewPlayCancelsAFade) {
  constexpr float kSixtieth = 1.0f / 60;
  AudioStreamContainer& fx = Group(FX);
  PlayIn(FX, Clip("a")).Stop();  // one idle stream in the pool
  ASSERT_EQ(fx.elements.size(), 1u);
  // The only stream is idle, so this must start no fade that could later act on the sound reusing
  // it.
  fx.StopSounds(1.0f);
  PlayingSound reused = PlayIn(FX, Clip("b", 2.0f));
  ASSERT_EQ(fx.elements.size(), 1u);
  // 60 frames are 1 s, as long as the fade asked for, and the 2 s clip still has about 1 s to
  // play.
  engine::World::RunFrames(60, kSixtieth);
  EXPECT_TRUE(reused.IsPlaying());
  EXPECT_FLOAT_EQ(reused.stream()->volume_self, 1.0f);
  EXPECT_FLOAT_EQ(reused.stream()->src->volume(), 0.8f);  // the FX multiplier

  // The stream fades out over 1 s; half-way a new sound starts on it.
  std::shared_ptr<QEV::Audio::AudioStream> stream = reused.stream();
  stream->Stop(1.0f);
  engine::World::RunFrames(30, kSixtieth);
  ASSERT_TRUE(stream->IsPlaying());
  // After 30 of 60 frames the fade is near 0.5; this proves it was really running before the new
  // sound starts.
  ASSERT_LT(stream->volume_self, 0.6f);
  auto request = AudioControllerBase::Play({Clip("c", 2.0f)}).Volume(0.5f);
  // Played directly on the stream, since a request through the group would look for a free one and
  // not meet the fade.
  PlayingSound next = stream->Play(request, true);
  EXPECT_FLOAT_EQ(stream->volume_self, 0.5f);
  // Another full second outlasts the 0.5 s the old fade had left, so a fade still alive would have
  // ended the sound.
  engine::World::RunFrames(60, kSixtieth);
  EXPECT_TRUE(next.IsPlaying());
  EXPECT_FLOAT_EQ(stream->volume_self, 0.5f);
  EXPECT_FLOAT_EQ(stream->src->volume(), 0.4f);
}

TEST_F(AudioStreamContainerTest, TheSoloRuleKeepsOnlySoundsWithCompletionListeners) {
  AudioStreamContainer& music = Group(MUSIC);
  ASSERT_TRUE(music.Solo());
  auto* holder = engine::SceneObject::Create("Holder");
  // Two caller-owned streams in a row: both must go, although each leaves the list.
  music.Solo(false);
  // Solo is off while these two start; otherwise b would already have stopped a, and only one
  // stream would be left for the later walk.
  const PlayingSound a = PlayIn(MUSIC, Clip("Loop_1", 30), true, holder->AddComponent<engine::AudioSource>());
  const PlayingSound b = PlayIn(MUSIC, Clip("Loop_2", 30), true, holder->AddComponent<engine::AudioSource>());
  ASSERT_TRUE(a.IsPlaying() && b.IsPlaying());
  music.Solo(true);
  // Even an empty callback counts as a completion listener, which is what protects this sound from
  // the solo rule.
  const PlayingSound kept = AudioControllerBase::Play({Clip("Loop_3", 30)}).Group(MUSIC).OnComplete([] {}).Start();
  EXPECT_TRUE(a == nullptr);
  EXPECT_TRUE(b == nullptr);

  engine::LogCapture log;
  const PlayingSound next = PlayIn(MUSIC, Clip("Loop_4", 30));
  EXPECT_TRUE(kept.IsPlaying());
  EXPECT_TRUE(next.IsPlaying());
  EXPECT_TRUE(log.Contains(
      "Audio ► [MUSIC] Sound Loop_3 cannot be stopped due to SOLO playback, as it has listeners for OnComplete."));

  PlayIn(MUSIC, Clip("Loop_5", 30));
  // Loop_4 has no listener, so Loop_5 replaces it, while the protected Loop_3 outlives a second
  // solo start.
  EXPECT_TRUE(next == nullptr);
  EXPECT_TRUE(kept.IsPlaying());

  // Not solo: sounds overlap.
  music.Solo(false);
  const PlayingSound more = PlayIn(MUSIC, Clip("Loop_1", 30));
  EXPECT_TRUE(music.IsSoundPlaying("Loop_5"));
  EXPECT_TRUE(more.IsPlaying());
}

TEST_F(AudioStreamContainerTest, ThePoolReusesFreeStreamsAndGrowsOnDemand) {
  AudioStreamContainer& fx = Group(FX);
  const PlayingSound first = PlayIn(FX, Clip("a", 0.5f));
  const auto stream = first.stream();
  const PlayingSound second = PlayIn(FX, Clip("b", 5));
  // The first stream is still busy, so the pool has to add another.
  EXPECT_NE(second.stream(), stream);
  // The four frames must outlast the 0.5 s clip but not the 5 s one, which leaves exactly one
  // stream free.
  engine::World::RunFrames(4, kFrame);  // "a" ends
  EXPECT_TRUE(first == nullptr);
  EXPECT_EQ(PlayIn(FX, Clip("c")).stream(), stream);
  EXPECT_EQ(fx.elements.size(), 2u);
  // Each pooled stream has its own source on the group's parent object, so reuse must not add a
  // third component.
  EXPECT_EQ(fx.Parent()->GetComponents<engine::AudioSource>().size(), 2u);
}

TEST_F(AudioStreamContainerTest, TheEditorWarnsOfTooManyStreams) {
  engine::Application::SetIsEditor(true);
  engine::LogCapture log;
  for (int i = 0; i < 16; ++i) PlayIn(FX, Clip("s" + std::to_string(i)));
  EXPECT_FALSE(log.Contains("Too many"));
  // The first 16 streams pass quietly. The 17th request triggers the warning, which counts and
  // lists those already there, 0 to 15, and not the new one.
  PlayIn(FX, Clip("s16"));
  EXPECT_TRUE(log.Contains("Too many [16] sound streams are created for FX group.\n"
                           "It is recommended to take measures to reduce their number.\n"
                           "List active streams now:\n0. s0\n"));
  EXPECT_TRUE(log.Contains("15. s15"));
}

TEST_F(AudioStreamContainerTest, PlayingQueriesAndHandles) {
  AudioStreamContainer& voice = Group(VOICE);
  const PlayingSound seq =
      AudioControllerBase::Play({Clip("ol_c_1-1"), Clip("ol_c_1-2")}).Group(VOICE).Start();
  const PlayingSound single = PlayIn(VOICE, Clip("n_c_1-2"));
  EXPECT_TRUE(voice.IsSoundPlaying("ol_c_1-1"));
  EXPECT_FALSE(voice.IsSoundPlaying("ol_c_1-2"));  // not the current clip
  // The second argument widens the search from the current clip to the other clips of the
  // sequence.
  EXPECT_TRUE(voice.IsSoundPlaying("OL_C_1-2", true));
  EXPECT_FALSE(voice.IsSoundPlaying(""));
  // GetPlaying looks through the whole sequence without being asked, so a clip still to come finds
  // the handle.
  EXPECT_TRUE(voice.GetPlaying("ol_c_1-2") == seq);
  EXPECT_TRUE(voice.GetPlaying("nothing") == nullptr);
  const auto all = voice.GetAllPlaying();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[0] == seq);
  EXPECT_TRUE(all[1] == single);
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("n_c_1-2"));

  voice.OnSoundPlayingRequest += [](const std::optional<std::string>& name, int& counter) {
    // Counts only requests without a name, so the named query below stays false while the general
    // one is answered by the hook alone.
    if (!name) ++counter;
  };
  voice.StopSounds();
  EXPECT_FALSE(voice.IsSoundPlaying("n_c_1-2"));
  EXPECT_TRUE(voice.IsSoundPlayingAny());  // the hook says so
}

TEST_F(AudioStreamContainerTest, HandleTimeScaleCouplesPitchAndResetsItWhenChanged) {
  AudioStreamContainer& fx = Group(FX);
  engine::Time::SetTimeScale(0.5f);
  fx.HandleTimeScale(true);
  const PlayingSound sound = AudioControllerBase::Play({Clip("a", 10)}).Group(FX).Pitch(2).Start();
  EXPECT_FLOAT_EQ(sound.stream()->src->pitch(), 1.0f);
  // Switching the coupling off gives the playing source its own pitch of 2 back within the call,
  // although the time scale is still 0.5.
  fx.HandleTimeScale(false);
  EXPECT_FALSE(fx.HandleTimeScale());
  EXPECT_FLOAT_EQ(sound.stream()->src->pitch(), 2.0f);
}

}  // namespace
}  // namespace audiotest
