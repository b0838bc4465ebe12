/*
 * Follows a play request from the clip or name list through its setters and Start to the stream
 * that plays it, and on to completion, stop, pause or reuse. Setters shape the request until
 * Start; afterwards some are refused with a log entry and others are passed on to the playing
 * stream. Several clips become a sequence that plays them in turn on one source, with pauses
 * between. Timing is checked by stepping the simulated clock, so results are compared within a few
 * frames, except in the last test, which uses exact frame lengths.
 */
#include "audio/AudioHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio/AudioController.h"
#include "audio/AudioStream.h"
#include "audio/AudioStreamContainer.h"
#include "audio/AudioTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/routines/Routine.h"
#include "foundation/core/RoutineHandler.h"

namespace {

using namespace QEV::Audio;
using audiotest::kFrame;

// 3 / 60 = 0.05 s, room for a start that comes one frame late and for ends that are only seen on
// frame boundaries.
constexpr float kTolerance = 3 * kFrame;

// What the stream's source does over time: (clip playing or "-", from when).
using Timeline = std::vector<std::pair<std::string, float>>;

class AudioHandlerTest : public audiotest::AudioFixture {
 protected:
  // Runs until the sound completes (or `limit`), noting each change on its source.
  Timeline Record(PlayingSound sound, const bool& completed, float limit = 20) {
    Timeline timeline;
    // Taken before any frame runs, because the handle compares equal to nullptr once the sound is
    // over, while the source is still read on the last pass.
    engine::Ref<engine::AudioSource> source = sound.stream()->src;
    float elapsed = 0;
    auto note = [&] {
      std::string now = source && source->isPlaying() && source->clip() ? source->clip()->name() : "-";
      // Only changes are stored, so the same clip twice with no silent frame between would show as
      // one entry.
      if (timeline.empty() || timeline.back().first != now) timeline.emplace_back(now, elapsed);
    };
    note();
    // completed refers to the caller's own flag, which the OnComplete callback sets while Frames
    // runs; a copy would never change and the loop would go on to the limit.
    while (!completed && elapsed < limit) {
      Frames(1);
      elapsed += kFrame;
      note();
    }
    completed_at_ = elapsed;
    return timeline;
  }

  // Seconds Record ran until completion, or until its limit; each call to Record overwrites it.
  float completed_at_ = 0;

  static void ExpectTimeline(const Timeline& actual, const Timeline& expected) {
    // Leaves this helper on a size mismatch, so the loop cannot index past the end of actual; the
    // calling test itself carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(actual[i].first, expected[i].first);
      EXPECT_NEAR(actual[i].second, expected[i].second, kTolerance);
    }
  }
};

TEST_F(AudioHandlerTest, NameListWithPausesPlaysAsOneTimedSequence) {
  AddClip("a", 1.0f);
  AddClip("b", 0.5f);
  Frames(1);  // the length counts one frame duration per clip
  AudioHandler request = AudioController::Play(std::vector<std::string>{"a", "||0.5", "b", "||1"});
  ASSERT_EQ(request.audio_clips.size(), 2u);
  // One entry per clip gives the pause before it, and an extra last entry gives the pause after
  // the final clip: 0 before a, 0.5 before b, 1 at the end.
  EXPECT_EQ(request.intervals, (std::vector<float>{0, 0.5f, 1}));
  // 0.1 is a fixed part of the length; with 1 s and 0.5 s of clips, the 0.5 s pause and two frames
  // of 1/60 s the sum is about 2.133 s.
  EXPECT_NEAR(request.CalculateFullLength(), 0.1f + 1 + 0.5f + 0.5f + 2 * kFrame, 1e-4f);

  int completed = 0;
  bool done = false;
  request.OnComplete([&] {
    ++completed;
    done = true;
  });
  PlayingSound sound = request.Start();
  ASSERT_TRUE(sound.IsSequence());
  // A sequence's time left is its full length fixed at the start.
  EXPECT_NEAR(sound.TimeLeft(), request.CalculateFullLength(), 1e-4f);
  const Timeline timeline = Record(sound, done);
  // The first clip starts one frame after Start, which shifts every later step by kFrame: a from 0
  // to 1, the pause to 1.5, b to 2, then silence.
  ExpectTimeline(timeline, {{"-", 0}, {"a", kFrame}, {"-", 1 + kFrame}, {"b", 1.5f + kFrame}, {"-", 2 + kFrame}});
  EXPECT_EQ(completed, 1);
  // The pause after the last clip is waited, though not counted in the length.
  EXPECT_NEAR(completed_at_, 3 + kFrame, kTolerance);
  EXPECT_TRUE(sound == nullptr);
}

TEST_F(AudioHandlerTest, NameListsSkipMissingNamesAndCarryTheirPause) {
  AddClip("found", 1.0f);
  struct Case {
    std::vector<std::string> names;
    size_t clips;
    std::vector<float> intervals;
    bool audio_error;
  };
  // Pauses around a skipped name add up: 0.5 before "missing" and 0.25 after it make 0.75 before
  // "found", and "||x" is no number and adds nothing. A lone unknown name logs nothing with the
  // audio prefix, whereas an unknown name with a pause, or an empty list, does.
  const Case cases[] = {
      {{"missing", "found"}, 1, {0}, false},
      {{"||0.5", "missing", "||0.25", "found", "||x"}, 1, {0.75f}, false},
      {{"missing"}, 0, {}, false},
      {{"missing", "||1"}, 0, {}, true},
      {{}, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.size());
    // A new capture for each case keeps an earlier case's message from satisfying this one.
    engine::LogCapture log;
    AudioHandler request = AudioController::Play(c.names);
    EXPECT_EQ(request.audio_clips.size(), c.clips);
    EXPECT_EQ(request.intervals, c.intervals);
    EXPECT_EQ(log.Contains("Audio ► "), c.audio_error);
  }
  engine::LogCapture log;
  EXPECT_TRUE(AudioController::Play(std::vector<engine::Ref<engine::AudioClip>>{}).audio_clips.empty());
  EXPECT_TRUE(log.Contains("Audio ► ArgumentNull - AudioClips can not be empty!"));
}

TEST_F(AudioHandlerTest, RequestWithoutClipsStillCompletesOnTheNextFrame) {
  int completed = 0;
  PlayingSound sound = AudioController::Play(std::vector<std::string>{"missing"}).OnComplete([&] { ++completed; }).Start();
  EXPECT_TRUE(sound == nullptr);
  // Completion is put off to a later frame instead of running inside Start, so the caller has its
  // result back before the callback fires.
  EXPECT_EQ(completed, 0);
  Frames(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(AudioHandlerTest, SettersBeforeStartOnlyAndForwardedOnesAfter) {
  auto clip = engine::AudioClip::Create("fx", 2.0f);
  AudioHandler request = AudioController::Play({clip});
  request.Group(1).AddIntervals({}).Volume(-3).Pitch(1);
  EXPECT_EQ(request.stream_group_id, 1);
  // A negative volume is ignored, not clamped to 0: the request keeps its 1.
  EXPECT_FLOAT_EQ(request.volume, 1);
  request.Intervals({}).Start();

  engine::LogCapture log;
  request.Group(2).AllowDuplicate(false).IgnorePause(true).AddIntervals({1});
  // A refused setter logs and leaves the value alone, so the group is still the 1 set before
  // Start.
  EXPECT_EQ(request.stream_group_id, 1);
  EXPECT_TRUE(log.Contains("Audio ► Can't be changed Group after start"));
  EXPECT_TRUE(log.Contains("Audio ► Can't be changed AllowDuplicate after start"));
  EXPECT_TRUE(log.Contains("Audio ► Can't be changed Ignore Pause after start"));
  EXPECT_TRUE(log.Contains("Audio ► Can't be changed Intervals after start"));
  // Volume is still accepted after Start and goes straight to the stream, with no frame needed in
  // between.
  request.Volume(0.5f);
  EXPECT_FLOAT_EQ(request.playingSound.stream()->volume_self, 0.5f);
}

TEST_F(AudioHandlerTest, LoopingSingleCompletesOnceLoopIsTurnedOff) {
  auto clip = engine::AudioClip::Create("loop", 0.5f);
  bool done = false;
  PlayingSound sound = AudioController::Play({clip}).Loop(true).OnComplete([&] { done = true; }).Start();
  // 2 s covers four passes of the 0.5 s clip, so OnComplete must not fire at the end of a pass.
  Seconds(2);
  EXPECT_TRUE(sound.IsPlaying());
  EXPECT_FALSE(done);

  // More repetitions cannot apply to a started single play; it keeps looping
  // instead of being left without its end.
  engine::LogCapture log;
  sound.Loops(3);
  EXPECT_TRUE(log.Contains("Set repetitions not supported for started single play."));
  EXPECT_TRUE(sound.stream()->src->loop());

  sound.Loop(false);
  // Turning the loop off lets the current pass run out, so the end comes at most one clip length,
  // 0.5 s, later.
  EXPECT_LE(RunUntil([&] { return done; }, 2), 0.5f + kTolerance);
  EXPECT_TRUE(done);
  EXPECT_TRUE(sound == nullptr);
}

TEST_F(AudioHandlerTest, SequenceRepeatsAsToldWhilePlaying) {
  auto a = engine::AudioClip::Create("a", 0.5f);
  auto b = engine::AudioClip::Create("b", 0.25f);
  int completed = 0;
  bool done = false;
  PlayingSound sound = AudioController::Play({a, b}).OnComplete([&] {
                                              ++completed;
                                              done = true;
                                            })
                           .Start();
  ASSERT_TRUE(sound.IsSequence());
  Frames(5);
  // The count includes the pass already under way: 2 gives a, b, a, b in all, not two further
  // passes.
  sound.Loops(2);
  const Timeline timeline = Record(sound, done);
  std::vector<std::string> order;
  for (const auto& step : timeline)
    if (step.first != "-") order.push_back(step.first);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "b"}));
  EXPECT_EQ(completed, 1);

  bool endless_done = false;
  PlayingSound endless = AudioController::Play({a, b}).OnComplete([&] { endless_done = true; }).Start();
  endless.Loop(true);
  // One pass takes 0.5 + 0.25 = 0.75 s, so 5 s needs more than six of them.
  Seconds(5);
  EXPECT_TRUE(endless.IsPlaying());
  endless.Stop();
  // An explicit Stop ends the sound without running OnComplete.
  EXPECT_FALSE(endless_done);
}

TEST_F(AudioHandlerTest, FadingStopIsCutToTheTimeLeft) {
  auto clip = engine::AudioClip::Create("fx", 3.0f);
  PlayingSound sound = AudioController::Play({clip}).Start();
  Seconds(2);
  ASSERT_NEAR(sound.TimeLeft(), 1, kTolerance);
  std::shared_ptr<AudioStream> stream = sound.stream();
  // Only 1 s of the clip is left, so the 5 s fade is shortened to 1 s. Half a second later the
  // volume is near 0.5; an uncut fade would still be at about 0.9.
  stream->Stop(5);
  Seconds(0.5f);
  EXPECT_TRUE(sound.IsPlaying());
  EXPECT_NEAR(stream->volume_self, 0.5f, 0.05f);
  EXPECT_LE(RunUntil([&] { return sound == nullptr; }, 2), 0.5f + kTolerance);

  PlayingSound other = AudioController::Play({clip}).Start();
  // A fade of 0 stops within the call, without waiting for a frame.
  other.stream()->Stop(0);
  EXPECT_TRUE(other == nullptr);
}

TEST_F(AudioHandlerTest, StopDuringAFadeEndsItAndTheReusedStreamKeepsItsVolume) {
  auto clip = engine::AudioClip::Create("fx", 3.0f);
  PlayingSound sound = AudioController::Play({clip}).Start();
  std::shared_ptr<AudioStream> stream = sound.stream();
  stream->Stop(2);
  Frames(10);
  // The 2 s fade is only 10 frames old here, so this stop has to end the fade as well as the
  // sound.
  stream->Stop();
  PlayingSound next = AudioController::Play({clip}).Volume(0.8f).Start();
  // The rest of the test depends on the pool handing out the very stream that was fading.
  ASSERT_EQ(next.stream(), stream);
  Frames(30);
  // A fade left running would have pulled the volume below 0.8 during these 30 frames.
  EXPECT_FLOAT_EQ(stream->volume_self, 0.8f);
  EXPECT_TRUE(next.IsPlaying());
}

TEST_F(AudioHandlerTest, PausedSequenceHoldsItsPauseAndNextClip) {
  auto a = engine::AudioClip::Create("a", 0.5f);
  auto b = engine::AudioClip::Create("b", 0.5f);
  PlayingSound sound = AudioController::Play({a, b}).Intervals({0, 1}).Start();
  engine::Ref<engine::AudioSource> source = sound.stream()->src;
  // Clip a ends at 0.5 s and the pause lasts until 1.5 s, so 0.75 s of it are still to come.
  Seconds(0.75f);  // within the pause before b
  ASSERT_FALSE(source->isPlaying());
  sound.Pause(true);
  Seconds(3);
  EXPECT_FALSE(source->isPlaying());
  // The next clip is put on the source only when the pause is over, so a is still there.
  EXPECT_EQ(source->clip()->name(), "a");
  sound.Pause(false);
  // The rest of the pause, then b.
  const float until_b = RunUntil([&] { return source->isPlaying(); }, 3);
  // 1.5 - 0.75 = 0.75 s: the 3 s spent paused do not count towards the interval.
  EXPECT_NEAR(until_b, 0.75f, kTolerance);
  EXPECT_EQ(source->clip()->name(), "b");
}

TEST_F(AudioHandlerTest, CallerOwnedSourcePlaysOneStreamAtATime) {
  auto clip = engine::AudioClip::Create("own", 2.0f);
  engine::SceneObject* holder = engine::SceneObject::Create("Speaker");
  auto* source = holder->AddComponent<engine::AudioSource>();
  AudioStreamContainer* fx = AudioController::GetGroup(StreamGroup::FX);

  int first_stopped = 0;
  PlayingSound first = AudioController::Play({clip}).Start(source);
  first.OnStop([&] { ++first_stopped; });
  ASSERT_EQ(first.stream()->src.get(), source);
  // Kept apart from the handle, which no longer leads to the stream once the sound is stopped.
  std::shared_ptr<AudioStream> first_stream = first.stream();
  // The second request is in another group, yet it still has to stop the stream that holds this
  // source.
  PlayingSound second = AudioController::Play({clip}).Group(1).Start(source);
  EXPECT_TRUE(first == nullptr);
  EXPECT_EQ(first_stopped, 1);
  // A stream on a caller's source leaves the group's list when it ends and is not kept for reuse.
  EXPECT_EQ(std::count(fx->elements.begin(), fx->elements.end(), first_stream), 0);
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_EQ(second.stream()->src.get(), source);
}

TEST_F(AudioHandlerTest, SourceDestroyedDuringASequenceEndsItsStream) {
  auto a = engine::AudioClip::Create("a", 0.5f);
  engine::SceneObject* holder = engine::SceneObject::Create("Speaker");
  auto* source = holder->AddComponent<engine::AudioSource>();
  bool done = false;
  PlayingSound sound = AudioController::Play({a, a}).OnComplete([&] { done = true; }).Start(source);
  ASSERT_TRUE(sound.IsSequence());
  Frames(5);
  engine::World::DestroyImmediate(holder);
  Frames(3);
  EXPECT_TRUE(sound == nullptr);
  // Losing the source counts as completion, unlike an explicit Stop, so code waiting for
  // OnComplete is not left hanging.
  EXPECT_TRUE(done);
}

}  // namespace

namespace {

using namespace QEV::Audio;

// The time scale is global to the engine and not part of the fixture, so both tests built on this
// class set it back to 1 at their end.
class AudioTimeScaleTest : public audiotest::AudioFixture {};

TEST_F(AudioTimeScaleTest, GroupsThatFollowTheTimeScaleScaleThePitchUnlessPauseIsIgnored) {
  auto clip = engine::AudioClip::Create("fx", 4.0f);
  AudioController::GetGroup(StreamGroup::FX)->HandleTimeScale(true);
  engine::Time::SetTimeScale(0.5f);
  PlayingSound scaled = AudioController::Play({clip}).Pitch(2).Start();
  PlayingSound real = AudioController::Play({clip}).Pitch(2).IgnorePause(true).Start();
  // The source runs at requested pitch times time scale, 2 * 0.5 = 1, while the sound that ignores
  // the pause keeps its 2.
  EXPECT_FLOAT_EQ(scaled.stream()->src->pitch(), 1.0f);
  EXPECT_FLOAT_EQ(real.stream()->src->pitch(), 2.0f);
  // In the seconds the caller's waits count: game seconds for the scaled
  // group (4 s of clip at pitch 2 take 2 game seconds, 4 real ones), real
  // seconds where the pause and the time scale are ignored.
  EXPECT_FLOAT_EQ(scaled.TimeLeft(), 2.0f);
  EXPECT_FLOAT_EQ(real.TimeLeft(), 2.0f);
  engine::Time::SetTimeScale(0.25f);
  Frames(1);
  // A changed time scale reaches a sound already playing on the next frame: 2 * 0.25 = 0.5.
  EXPECT_FLOAT_EQ(scaled.stream()->src->pitch(), 0.5f);
  engine::Time::SetTimeScale(1);
}

// A wait of the time left ends on the frame the sound ends: in game seconds
// for a group that follows the time scale, in real seconds for a sound that
// ignores it. Frames of 1/64 s keep every sum of frame times exact in float,
// so the frame is exact: 2 s of clip at time scale 0.5 take 256 frames at
// half speed, or 128 at full speed.
class TimeLeftWaitTest : public AudioTimeScaleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TimeLeftWaitTest, AWaitOfTheTimeLeftEndsOnTheFrameTheSoundEnds) {
  constexpr float kExactFrame = 1.0f / 64;
  const bool ignores = GetParam();
  auto clip = engine::AudioClip::Create("fx", 2.0f);
  AudioController::GetGroup(StreamGroup::FX)->HandleTimeScale(true);
  engine::Time::SetTimeScale(0.5f);
  PlayingSound sound = AudioController::Play({clip}).IgnorePause(ignores).Start();
  EXPECT_FLOAT_EQ(sound.TimeLeft(), 2.0f);
  // The two wait types differ, so both branches are converted to Yield to give the conditional one
  // type.
  const engine::Yield wait = ignores ? engine::Yield(engine::WaitForSecondsRealtime{sound.TimeLeft()})
                                     : engine::Yield(engine::WaitForSeconds{sound.TimeLeft()});
  int frame = 0;
  int waited = -1;
  QEV::RoutineHandler::Start(wait, engine::Action([&] { waited = frame; }), false);
  int ended = -1;
  // The 600 frame bound lies well above the 256 of the slower case and turns a sound or wait that
  // never ends into a failed check instead of a hang.
  while ((ended < 0 || waited < 0) && frame < 600) {
    // Counted before the step, so that the callback running inside Step and the check after it
    // record the same number for the same frame.
    ++frame;
    engine::World::Step(kExactFrame);
    if (ended < 0 && !sound.IsPlaying()) ended = frame;
  }
  const int expected = ignores ? 128 : 256;
  EXPECT_EQ(ended, expected);
  EXPECT_EQ(waited, expected);
  engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(ScaledOrReal, TimeLeftWaitTest, ::testing::Bool());

}  // namespace
