/*
 * Plays sounds through the audio controller and checks the handle it gives back: its value in
 * seconds, the moment it becomes empty, and what waits and callbacks do then. A handle reads as
 * the time left while its stream plays, and as null with a time left of 0.1 s once the sound has
 * ended, was stopped or was never started. Time moves only when a test runs frames, so each test
 * starts a sound, steps the clock and then reads the handle. Scene switches are driven by hand
 * through static loader state, which decides whether a request is played or dropped.
 */
#include "audio/PlayingSound.h"

#include <gtest/gtest.h>

#include "audio/AudioController.h"
#include "audio/AudioHandler.h"
#include "audio/AudioStream.h"
#include "audio/AudioStreamContainer.h"
#include "audio/WaitForEndAudio.h"
#include "audio/AudioTestFixture.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "foundation/core/RoutineHandler.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"

namespace {

using namespace QEV::Audio;
using audiotest::kFrame;

// The handle is taken by value, so the suspended routine keeps its own copy. The flag is only
// pointed to and must outlive the routine.
engine::Routine WaitOn(PlayingSound sound, bool* resumed) {
  co_await sound;
  *resumed = true;
}

// A switch that stays in progress until the test ends it.
class HeldTransition final : public QEV::SceneManagement::TransitionHandler {
 public:
  HeldTransition() : TransitionHandler(1) {}

 protected:
  void PrepareTransition() override {}
  // There is no load routine to move the progress; the test sets it itself with
  // ChangeLoadProgress.
  engine::EnumeratorPtr LoadAction() override { return nullptr; }
};

class PlayingSoundTest : public audiotest::AudioFixture {};

TEST_F(PlayingSoundTest, VoiceLineIsWorthItsTimeLeftAndEmptiesAtItsEnd) {
  AddClip("n_c_1-3", 2.5f);
  PlayingSound voice = AudioController::PlayVoice("n_c_1-3");
  ASSERT_TRUE(voice != nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(voice), 2.5f);

  Frames(60);
  // Sixty frames are one second, so 2.5 s leaves 1.5 s.
  EXPECT_NEAR(static_cast<float>(voice), 1.5f, 0.02f);

  bool resumed = false;
  QEV::RoutineHandler::Start(WaitOn(voice, &resumed));
  const float rest = RunUntil([&] { return voice == nullptr; });
  EXPECT_NEAR(rest, 1.5f, 2 * kFrame);
  // The waiting routine is given one frame beyond the one in which the handle empties.
  Frames(1);
  EXPECT_TRUE(resumed);
  EXPECT_FLOAT_EQ(voice.TimeLeft(), 0.1f);

  // Added too late: it still runs, once, on the next frame.
  int late = 0;
  voice.OnComplete([&] { ++late; });
  EXPECT_EQ(late, 0);
  // Two frames rather than one, so that a callback run twice would show as well.
  Frames(2);
  EXPECT_EQ(late, 1);
}

// Time left is the remaining clip length divided by the pitch: at pitch 0.5 a 2 s clip has 4 s
// left, and 3.5 s after half a second. At pitch 0 the position stands still, so the value stays at
// 2.
TEST_F(PlayingSoundTest, TimeLeftFollowsTheSpeedOfPlay) {
  struct Case {
    float pitch;
    float expected_at_start;
    float expected_after_half_second;
  };
  // Position moves at |pitch| clip seconds per second; a standing sound is
  // measured at normal speed rather than as endless.
  const Case cases[] = {{1, 2, 1.5f}, {2, 1, 0.5f}, {0.5f, 4, 3.5f}, {0, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    auto clip = engine::AudioClip::Create("pitched", 2.0f);
    PlayingSound sound = AudioController::Play({clip}).Pitch(c.pitch).Start();
    EXPECT_NEAR(sound.TimeLeft(), c.expected_at_start, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(sound.TimeLeft(), c.expected_after_half_second, 0.02f);
    EXPECT_GE(sound.TimeLeft(), 0.0f);
    sound.Stop();
  }
  auto clip = engine::AudioClip::Create("pitched", 2.0f);
  // Each clip counts as its played length plus one frame, and 0.1 s is added once for the whole
  // request: two 2 s clips at pitch 2 give 0.1 + 2 * (1 + one frame).
  EXPECT_NEAR(AudioController::Play({clip, clip}).Pitch(2).CalculateFullLength(), 0.1f + 2 * (1 + kFrame), 1e-4f);
  EXPECT_NEAR(AudioController::Play({clip}).Pitch(0).CalculateFullLength(), 0.1f + 2 + kFrame, 1e-4f);
}

TEST_F(PlayingSoundTest, RequestsDuringASceneSwitchAreDroppedUntilTheLoadIsHalfWay) {
  AddClip("voice", 1.0f);
  AudioController::GetGroups();
  auto transition = QEV::SceneManagement::SceneLoaderBase::ApplyTransition(std::make_shared<HeldTransition>());
  ASSERT_TRUE(QEV::SceneManagement::SceneLoaderBase::IsLoadingLevel());
  QEV::SceneManagement::SceneLoaderBase::ScreenObscured();

  int completed = 0;
  // This form returns seconds instead of a handle. A dropped request gives the same 0.1 as an
  // empty handle.
  float left = AudioController::PlaySound("voice", nullptr, StreamGroup::VOICE, 1, false, 1, [&] { ++completed; });
  EXPECT_FLOAT_EQ(left, 0.1f);
  PlayingSound dropped = AudioController::PlayVoice("voice");
  EXPECT_TRUE(dropped == nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(dropped), 0.1f);

  bool resumed = false;
  QEV::RoutineHandler::Start(WaitOn(dropped, &resumed));
  QEV::SceneManagement::SceneLoaderBase::ChangeLoadProgress(0.4f);
  // The dropped handle is already null, yet a wait on it holds while the load is below half, so a
  // routine does not run on in the middle of a switch.
  Frames(3);
  EXPECT_FALSE(resumed);
  QEV::SceneManagement::SceneLoaderBase::ChangeLoadProgress(0.6f);
  Frames(2);
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(AudioController::PlayVoice("voice") != nullptr);
  // Twice the clip's length passes, which shows that the dropped request was not merely postponed:
  // its callback never runs.
  Frames(120);
  EXPECT_EQ(completed, 0);
  transition->Complete();
}

TEST_F(PlayingSoundTest, APauseKeepsTheWaitAliveAndTheStopEndsIt) {
  auto clip = engine::AudioClip::Create("long", 1.0f);
  // The pause is tried both before the first frame of play and after ten frames, when the source
  // is under way.
  for (bool at_start : {true, false}) {
    SCOPED_TRACE(at_start);
    PlayingSound sound = AudioController::Play({clip}).Start();
    if (!at_start) Frames(10);
    sound.Pause(true);
    WaitForEndAudio wait(sound.stream());
    // Two seconds pass for a clip of one second, so only the pause can be keeping the wait going.
    Frames(120);
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_TRUE(sound != nullptr);
    sound.Stop();
    EXPECT_FALSE(wait.MoveNext());
    EXPECT_TRUE(sound == nullptr);
  }
}

TEST_F(PlayingSoundTest, HandlesOnOneStreamAreEqualUntilItStops) {
  AddClip("theme", 3.0f);
  PlayingSound first = AudioController::PlayMusic("theme");
  // The lookup by name ignores case, and the handle it finds equals the one that PlayMusic
  // returned.
  PlayingSound second = AudioController::GetGroup(StreamGroup::MUSIC)->GetPlaying("THEME");
  PlayingSound copy = first;
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(first.Equals(second));
  EXPECT_EQ(std::hash<PlayingSound>()(first), std::hash<PlayingSound>()(second));
  first.Stop();
  EXPECT_TRUE(second == nullptr);
  EXPECT_TRUE(copy == nullptr);
  // Once empty, the two comparisons part: == treats two empty handles as equal, while Equals does
  // not.
  EXPECT_TRUE(first == second);
  EXPECT_FALSE(first.Equals(second));
  EXPECT_TRUE(PlayingSound::Empty == first);
}

TEST_F(PlayingSoundTest, AMissingGroupGivesNullAndTheEmptyHandle) {
  auto clip = engine::AudioClip::Create("fx", 1.0f);
  engine::LogCapture log;
  EXPECT_EQ(AudioControllerBase::GetGroup(5), nullptr);
  EXPECT_TRUE(log.Contains("Audio Groups are not initialized!"));
  PlayingSound sound = AudioController::Play({clip}).Group(5).Start();
  EXPECT_TRUE(sound == nullptr);
  EXPECT_FLOAT_EQ(sound.TimeLeft(), 0.1f);
  // The typed lookup throws for an unknown group, where the one by index logs and returns null.
  EXPECT_THROW(AudioController::GetGroup(static_cast<StreamGroup>(5)), std::out_of_range);
}

}  // namespace
