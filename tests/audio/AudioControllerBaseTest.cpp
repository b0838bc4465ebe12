/*
 * Plays sounds through the static audio controller and checks what reaches its groups, the
 * listener and the saved preferences. The first fixture calls the controller directly; the second
 * drives real scene switches, where the loader's signals stop sounds and decide whether new ones
 * may start. The controller sets itself up on first use, so settings and preferences that a test
 * depends on are written before its first call. A handle compares equal to null once its sound has
 * been stopped or was never started.
 */
#include "audio/AudioControllerBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioStream.h"
#include "audio/AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "foundation/ads/AdsInterop.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SceneTestSupport.h"
#include "framework/ui/PauseManager.h"

namespace audiotest {
namespace {

using QEV::SceneManagement::SceneLoaderBase;

class AudioControllerBaseTest : public AudioTest {};

// Walks the filtered groups in order, so comparing the result checks both the choice and the
// sequence.
std::vector<std::string> Names(const AudioControllerBase::FilterGroups& groups) {
  std::vector<std::string> names;
  for (auto* group : groups) names.push_back(group->stream_type_name);
  return names;
}

TEST_F(AudioControllerBaseTest, StartUpCreatesNoGroupObjectsUntilTheFirstSound) {
  engine::World::RunFrames(3, kFrame);
  for (const char* name : {"[FX] AudioSources", "[VOICE] AudioSources", "[MUSIC] AudioSources"})
    EXPECT_EQ(engine::SceneObject::Find(name), nullptr) << name;

  // One sound in one group is enough to create the objects of all three.
  const PlayingSound sound = PlayIn(FX, Clip("ph-1"));
  ASSERT_TRUE(sound.IsPlaying());
  auto* fx = engine::SceneObject::Find("[FX] AudioSources");
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(sound.stream()->IsAttachedTo(fx));
  EXPECT_NE(engine::SceneObject::Find("[VOICE] AudioSources"), nullptr);
  EXPECT_NE(engine::SceneObject::Find("[MUSIC] AudioSources"), nullptr);

  // They outlive the scene, and so does the sound.
  engine::SceneManager::LoadScene("Other");
  engine::World::Step(kFrame);
  EXPECT_EQ(engine::SceneObject::Find("[FX] AudioSources"), fx);
  EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(AudioControllerBaseTest, GroupsFollowTheProjectSettings) {
  Settings(R"({"audio_groups": [
      {"isMusicLike": false, "isSoloGroup": true, "volume_multiplier": 0.5},
      {"isMusicLike": true, "isSoloGroup": false, "volume_multiplier": 1},
      {"isMusicLike": false, "isSoloGroup": false, "volume_multiplier": 1},
      {"isMusicLike": true, "isSoloGroup": false, "volume_multiplier": 0.2}]})");
  ASSERT_EQ(AudioControllerBase::GetGroups().size(), 4u);
  // The first three groups have fixed names; one beyond them is named after its index.
  EXPECT_EQ(Group(3).stream_type_name, "Id 3");
  EXPECT_TRUE(Group(0).Solo());
  EXPECT_FALSE(Group(1).Solo());
  const auto music = AudioControllerBase::GetGroups(true);
  EXPECT_EQ(Names(music), (std::vector<std::string>{"VOICE", "Id 3"}));
  EXPECT_EQ(Names(music), Names(music));  // walks again from the start
  EXPECT_EQ(Names(AudioControllerBase::GetGroups(false)), (std::vector<std::string>{"FX", "MUSIC"}));
  EXPECT_NE(engine::SceneObject::Find("[Id 3] AudioSources"), nullptr);

  // The second argument asks for saving. The music call writes a preference for its groups, while
  // the sounds call below leaves it out and so must write none.
  AudioControllerBase::SetMusicVolume(0.5f, true);
  AudioControllerBase::SetSoundsVolume(0.25f);
  EXPECT_FLOAT_EQ(Group(1).Volume(), 0.5f);
  // The group's multiplier of 0.2 does not enter Volume(), which gives back the 0.5 that was set
  // and not 0.1.
  EXPECT_FLOAT_EQ(Group(3).Volume(), 0.5f);
  EXPECT_FLOAT_EQ(Group(0).Volume(), 0.25f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("qevgroupvolumeId 3"), 0.5f);
  EXPECT_FALSE(engine::Prefs::HasKey("qevgroupvolumeFX"));
  AudioControllerBase::MuteAllStreams(true);
  for (auto* group : AudioControllerBase::GetGroups()) EXPECT_TRUE(group->IsMuted()) << group->stream_type_name;
}

TEST_F(AudioControllerBaseTest, ABadGroupIndexIsLoggedAndGivesNull) {
  engine::LogCapture log;
  // With three groups the valid indices are 0 to 2, so 3 is the first one past the end. The log is
  // cleared each time so that every index has to produce its own line.
  for (int index : {5, 3, -1}) {
    log.Clear();
    EXPECT_EQ(AudioControllerBase::GetGroup(index), nullptr) << index;
    EXPECT_TRUE(log.Contains("Audio Groups are not initialized!")) << index;
  }
  EXPECT_TRUE(PlayIn(7, Clip("ph-1")) == nullptr);
}

TEST_F(AudioControllerBaseTest, WithoutGroupsEverythingIsEmptyAndNothingPlays) {
  Settings(R"({"audio_groups": []})");
  EXPECT_TRUE(AudioControllerBase::GetGroups().empty());
  EXPECT_TRUE(AudioControllerBase::GetGroups(true).empty());
  EXPECT_TRUE(AudioControllerBase::GetGroups(false).empty());
  // These two have nothing to work on and only need to return without failing.
  AudioControllerBase::ReleaseLeaveMusic();
  AudioControllerBase::MuteAllStreams(true);
  EXPECT_EQ(AudioControllerBase::StopSound("ph-1"), 0);
  EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("ph-1"));
  EXPECT_TRUE(PlayIn(FX, Clip("ph-1")) == nullptr);
}

TEST_F(AudioControllerBaseTest, TheListenerVolumeIsReadAtStartUpAndSavedOnRequest) {
  // Written before the controller's first use, since the saved volume is read when it sets itself
  // up. Zero means muted, and the ads are told so at the same moment.
  engine::Prefs::SetFloat("QEVMainVolume", 0);
  EXPECT_TRUE(AudioControllerBase::IsMuted());
  EXPECT_TRUE(QEV::AdsInterop::IsMutedAdSounds());

  AudioControllerBase::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
  // Without the save argument only the listener changes, so the preference still holds 0. The
  // default of -1 would show up if the key were missing.
  EXPECT_EQ(engine::Prefs::GetFloat("QEVMainVolume", -1), 0.0f);
  // Unmuting goes to full volume, not back to the earlier 0.5, and the second argument saves it.
  AudioControllerBase::Mute(false, true);
  EXPECT_FALSE(AudioControllerBase::IsMuted());
  EXPECT_EQ(engine::Prefs::GetFloat("QEVMainVolume"), 1.0f);
  EXPECT_TRUE(QEV::AdsInterop::IsMutedAdSounds());  // told at start-up only
  AudioControllerBase::Mute(true);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST_F(AudioControllerBaseTest, TheListenerPausesWithTheGame) {
  const PlayingSound fx = PlayIn(FX, Clip("ph-1", 3));
  const PlayingSound ignoring = AudioControllerBase::Play({Clip("gp-1", 3)}).Group(FX).IgnorePause(true).Start();
  QEV::PauseManager::SetPause(true);
  EXPECT_TRUE(engine::AudioListener::pause());
  engine::World::RunFrames(4, kFrame);
  EXPECT_EQ(fx.stream()->src->time(), 0.0f);
  // The four frames add up to one second of play for the sound that ignores the pause, while the
  // other stays at 0.
  EXPECT_FLOAT_EQ(ignoring.stream()->src->time(), 1.0f);
  QEV::PauseManager::SetPause(false);
  EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(AudioControllerBaseTest, StopsAndQueriesSumOverTheGroups) {
  const auto clip = Clip("ep-ol-1", 3);
  PlayIn(FX, clip);
  PlayIn(VOICE, clip);
  const PlayingSound music = PlayIn(MUSIC, Clip("Loop_1", 30), true);
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("EP-OL-1"));
  // The count is the sum over the groups: one sound in FX and one in VOICE give 2. The query above
  // shows that names match in any case.
  EXPECT_EQ(AudioControllerBase::StopSound("ep-ol-1"), 2);
  EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("ep-ol-1"));

  PlayIn(FX, clip);
  // Stops the FX sound but leaves the one in the music group playing.
  AudioControllerBase::ReleaseLeaveMusic();
  EXPECT_FALSE(Group(FX).IsSoundPlayingAny());
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioControllerBaseTest, InfoLinesOnlyWithTheDebugSetting) {
  engine::LogCapture log;
  AudioControllerBase::LogMessage("quiet");
  // The second argument forces the line out even though the debug setting is off.
  AudioControllerBase::LogMessage("loud", true);
  EXPECT_FALSE(log.Contains("quiet"));
  EXPECT_TRUE(log.Contains("Audio ► loud"));
}

TEST_F(AudioControllerBaseTest, DebugSettingShowsInfoLines) {
  Settings(R"({"audio_controller_debug": true})");
  engine::LogCapture log;
  AudioControllerBase::LogMessage("heard");
  EXPECT_TRUE(log.Contains("Audio ► heard"));
  // The line is written whether or not such a sound is playing; nothing was started here.
  Group(FX).StopSound("ph-1", 0.5f);
  EXPECT_TRUE(log.Contains("Audio ► StopSound ph-1 with fade 0.5"));
  Group(FX).StopSound("gp-1");
  EXPECT_TRUE(log.Contains("Audio ► StopSound gp-1 with fade 0"));
}

// A scene switch driven by the real loader.
class AudioSceneSwitchTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    UseSettings("{}");
    SceneSwitchTest::SetUp();
  }
  // Takes a name and a length instead of a clip, as each sound in these tests needs its own.
  static PlayingSound PlayIn(int group, const std::string& name, float length, bool loop = false) {
    return AudioControllerBase::Play({engine::AudioClip::Create(name, length)}).Group(group).Loop(loop).Start();
  }
};

TEST_F(AudioSceneSwitchTest, FxAndVoiceStopWhenTheScreenIsObscuredWhileMusicPlaysOn) {
  BootToFirstScene();
  const PlayingSound music = PlayIn(MUSIC, "Loop_1", 40, true);
  const PlayingSound fx = PlayIn(FX, "CutScene_1", 30);
  const PlayingSound voice = PlayIn(VOICE, "n_c_1-1", 30);
  ASSERT_TRUE(music.IsPlaying() && fx.IsPlaying() && voice.IsPlaying());

  ASSERT_NE(SceneLoaderBase::SwitchToScene("Map"), nullptr);
  // Stops on the frame in which the loader reports the screen covered, before load progress can
  // open playing again.
  ASSERT_TRUE(RunUntil([&] { return obscured > 0; }));
  EXPECT_TRUE(fx == nullptr);
  EXPECT_TRUE(voice == nullptr);
  EXPECT_TRUE(music.IsPlaying());
  // From here until progress passes one half, new sounds are dropped, not queued: the handle stays
  // null and the sound does not start later.
  EXPECT_FALSE(AudioControllerBase::IsValidPlay());
  EXPECT_TRUE(PlayIn(VOICE, "n_c_1-2", 2) == nullptr);  // dropped

  // Progress above 0.5 lets sounds start again while the switch is still running.
  ASSERT_TRUE(RunUntil([&] { return !progress.empty() && progress.back() > 0.5f; }));
  EXPECT_TRUE(AudioControllerBase::IsValidPlay());
  EXPECT_TRUE(PlayIn(VOICE, "n_c_1-3", 2).IsPlaying());
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioSceneSwitchTest, PlayHealsOnceNoSceneIsLoading) {
  const PlayingSound voice = PlayIn(VOICE, "n_c_1-1", 30);
  const PlayingSound music = PlayIn(MUSIC, "Loop_1", 40, true);
  // Raising the signal by hand stops the voice as in a real switch, but with no scene loading the
  // block on new sounds does not last: the next question finds playing allowed.
  SceneLoaderBase::ScreenObscured();  // no switch runs
  EXPECT_TRUE(voice == nullptr);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(AudioControllerBase::IsValidPlay());
  // While a switch runs, exactly 0.5 would forbid playing; with none running it has no such
  // effect.
  SceneLoaderBase::ChangeLoadProgress(0.5f);
  EXPECT_TRUE(AudioControllerBase::IsValidPlay());
}

TEST_F(AudioSceneSwitchTest, LoadProgressDecidesWhileASwitchRuns) {
  BootToFirstScene();
  // The call is made for its side effect: the controller has to be set up before the switch
  // begins.
  AudioControllerBase::IsValidPlay();  // set up before the switch
  ASSERT_NE(SceneLoaderBase::SwitchToScene("Map"), nullptr);
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  // The limit is strict and each report counts afresh, even when progress falls: 0.6 allows
  // playing, 0.5 and 0.2 forbid it, and 0.51 allows it again.
  for (float p : {0.6f, 0.5f, 0.2f, 0.51f}) {
    SceneLoaderBase::ChangeLoadProgress(p);
    EXPECT_EQ(AudioControllerBase::IsValidPlay(), p > 0.5f) << p;
  }
  ASSERT_TRUE(Finish());
}

}  // namespace
}  // namespace audiotest
