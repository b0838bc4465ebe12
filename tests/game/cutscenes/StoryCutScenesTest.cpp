// The seven story cutscenes read against their scripts: every short in its
// frame, every line and sound at its start frame on the simulated clock,
// the timed chains, the binoculars' closing sequence, the landscape photo's
// chain, and the hand-over to the level.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "content/scenes/CutScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "game/GameSceneTest.h"
#include "game/cutscenes/StoryCutScene.h"

namespace gametest {
namespace {

using QEV::Audio::StreamGroup;
using scenetest::SceneLoaderBase;

// Frames until a delay of `seconds` started in some frame has passed.
constexpr float kFrame = 1.0f / 60;

int DelayFrames(float seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-3f)); }

struct Heard {
  std::string clip;
  std::string group;
  float volume;
  int frame;
};

// Notes every start of a sound on the audio library's sources, once a frame.
class Recorder {
 public:
  void Sample() {
    for (engine::Component* component : engine::World::AllComponents()) {
      auto* source = dynamic_cast<engine::AudioSource*>(component);
      if (!source) continue;
      Last& last = last_[source];
      const std::string clip = source->clip() ? source->clip()->name() : "";
      const bool playing = source->isPlaying();
      if (playing && (!last.playing || clip != last.clip || (!source->loop() && source->time() < last.time))) {
        const std::string& owner = source->gameObject().name();  // "[VOICE] AudioSources"
        heard.push_back({clip, owner.substr(1, owner.find(']') - 1), source->volume(), engine::Time::frameCount()});
      }
      last = {playing, clip, source->time()};
    }
  }
  std::vector<Heard> In(const std::string& group) const {
    std::vector<Heard> out;
    for (const Heard& h : heard)
      if (h.group == group) out.push_back(h);
    return out;
  }
  std::vector<Heard> heard;

 private:
  struct Last {
    bool playing = false;
    std::string clip;
    float time = 0;
  };
  std::map<engine::AudioSource*, Last> last_;
};

// One delayed call of a chain: `seconds` plus the lengths of these lines.
struct Call {
  float seconds;
  std::vector<std::string> afterLengthOf = {};
};

// A sound the script must start: in which short, in which group, at what
// volume, after which chain of delayed calls (none: with the short).
struct Line {
  int shortNumber;  // 1-based, as in the script tables
  std::string key;
  std::string group;
  float volume;
  std::vector<Call> calls = {};
};

Line V(int n, const std::string& key, std::vector<Call> calls = {}) { return {n, key, "VOICE", 0.6f, calls}; }
Line F(int n, const std::string& key, std::vector<Call> calls = {}) { return {n, key, "FX", 1.0f, calls}; }

class StoryCutScenesTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    for (const char* name : {"NecessaryThings", "FeesPhoto", "SpecialThings", "Trip", "BinocularsOne", "BinocularsTwo",
                             "BinocularsTree", "LandscapePhoto", "LandscapePhotoTwo", "LandscapePhotoTree"})
      engine::SceneManager::Register(name, [] {});
    // The game's own clips, English voices.
    for (const char* folder : {"Sounds/MultiLanguage/English", "Sounds/NonLanguage"})
      for (const auto& clip : engine::AudioClip::LoadAll(folder)) {
        storage_->AddSound(clip, false);
        lengths_[clip->name()] = clip->length();
      }
  }

  // Builds the cutscene in the running scene; its start runs in the next frame.
  template <class Script>
  Script* Build() {
    return content::scenes::BuildCutScene<Script>();
  }

  // Runs frames, sampling the sources, until a switch has begun (or the limit).
  int RunToSwitch(int limitFrames) {
    for (int i = 0; i < limitFrames && !SceneLoaderBase::IsLoadingLevel(); ++i) {
      Frame();
      recorder.Sample();
      NoteShort();
    }
    return FrameCount();
  }

  // The frame in which each short was first the one shown, and that only it was.
  void NoteShort() {
    if (!script_) return;
    int shown = 0;
    for (const auto& s : script_->_short) shown += s && s->activeSelf();
    const int current = script_->currentAnimator();
    if (shown != 1) ADD_FAILURE() << shown << " shorts shown at frame " << FrameCount();
    if (static_cast<int>(shortFrames.size()) == current) shortFrames.push_back(FrameCount());
  }

  // Expected frames: each short lasts its clip's length; a line's chain of
  // delayed calls counts from its short's start.
  std::vector<int> ExpectedShortStarts(const QEV::StoryCutScene& script, int first) const {
    std::vector<int> starts{first};
    const auto& shorts = script.script().shorts;
    for (size_t i = 0; i + 1 < shorts.size(); ++i) {
      const float length = script.shortAnimators()[i]->controller()->FindClip(shorts[i].state)->length;
      starts.push_back(starts.back() + DelayFrames(length));
    }
    return starts;
  }

  int ExpectedFrame(const Line& line, const std::vector<int>& shortStarts) const {
    int frame = shortStarts[line.shortNumber - 1];
    for (const Call& call : line.calls) {
      float seconds = call.seconds;
      for (const auto& key : call.afterLengthOf) seconds += lengths_.at(key);
      frame += DelayFrames(seconds);
    }
    return frame;
  }

  // Plays the script through to its switch and checks every short's start
  // frame and every line of the group(s) that `lines` names.
  template <class Script>
  void PlaysAsWritten(const std::vector<Line>& lines, const std::string& nextScene, int limitSeconds) {
    BootToFirstScene();
    Script* script = Build<Script>();
    script_ = script;
    Frame();  // the script starts: first short and its start action
    recorder.Sample();
    const int first = FrameCount();
    NoteShort();
    switchFrame_ = RunToSwitch(limitSeconds * 60);
    ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel()) << "no switch within " << limitSeconds << " s";

    const std::vector<int> starts = ExpectedShortStarts(*script, first);
    EXPECT_EQ(shortFrames, starts);
    EXPECT_EQ(script->currentAnimator() + 1, static_cast<int>(script->script().shorts.size()));
    for (size_t i = 0; i < starts.size() && i < shortFrames.size(); ++i)
      EXPECT_TRUE(script->shortAnimators()[i]->GetCurrentAnimatorStateInfo(0).IsName(script->script().shorts[i].state));

    // The music: "Loop_" and a drawn number, held silent from the first frame.
    const auto music = recorder.In("MUSIC");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip.rfind("Loop_", 0), 0u);
    EXPECT_EQ(music[0].frame, first);
    EXPECT_EQ(music[0].volume, 0.0f);

    // Every voice line and FX sound, in start order.
    const float voiceScale = QEV::Audio::AudioController::GetGroup(StreamGroup::VOICE)->VolumeMultiplierForStreams();
    const float fxScale = QEV::Audio::AudioController::GetGroup(StreamGroup::FX)->VolumeMultiplierForStreams();
    std::vector<std::string> expected, actual;
    for (const Line& line : lines)
      expected.push_back(line.group + " " + line.key + " @" + std::to_string(ExpectedFrame(line, starts) - first) +
                         " x" + std::to_string(line.volume));
    for (const Heard& h : recorder.heard) {
      if (h.group == "MUSIC") continue;
      const float scale = h.group == "VOICE" ? voiceScale : fxScale;
      actual.push_back(h.group + " " + h.clip + " @" + std::to_string(h.frame - first) + " x" +
                       std::to_string(h.volume / scale));
    }
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), nextScene);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Active(), nextScene);
    for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
  }

  Recorder recorder;
  std::vector<int> shortFrames;
  std::map<std::string, float> lengths_;
  QEV::StoryCutScene* script_ = nullptr;
  int switchFrame_ = 0;
};

TEST_F(StoryCutScenesTest, StairsPlaysItsElevenShortsAndGoesToStairs) {
  PlaysAsWritten<QEV::StairsCutScene>(
      {F(1, "CutScene_6"), V(1, "n_c_1-6"), V(2, "n_c_1-7"), V(4, "tb_c_1-3"), V(5, "do_c_1-1"), V(6, "do_c_1-2"),
       V(6, "n_c_1-8"), V(6, "ol_c_1-4", {{0, {"n_c_1-8"}}}), V(8, "do_c_1-3"), V(9, "ol_c_1-5"), V(10, "do_c_1-1")},
      "Stairs", 60);
}

TEST_F(StoryCutScenesTest, NecessaryThingsPlaysItsTwentyOneShortsAndGoesToItsLevel) {
  PlaysAsWritten<QEV::NecessaryThingsCutScene>({F(1, "CutScene_7"),
                                                V(1, "n_c_1-9"),
                                                V(2, "tb_c_1-4", {{0.5f}}),
                                                V(4, "do_c_1-2"),
                                                V(5, "mo_c_1-1"),
                                                V(6, "do_c_1-5"),
                                                V(7, "ph-1"),
                                                V(7, "ep-mo-22", {{0.2f}}),
                                                V(7, "ep-ol-24", {{0.4f}}),
                                                V(7, "ep-tb-24", {{0.6f}}),
                                                V(7, "mo_c_1-2", {{2.1f}}),
                                                V(8, "ol_c_1-6"),
                                                V(9, "do_c_1-6"),
                                                V(10, "mo_c_1-3"),
                                                V(11, "ol_c_1-7"),
                                                V(12, "tb_c_1-5"),
                                                V(13, "ol_c_1-8"),
                                                V(14, "mo_c_1-4", {{0.5f}}),
                                                V(15, "tb_c_1-6"),
                                                V(16, "do_c_1-7"),
                                                V(17, "tb_c_1-7"),
                                                V(18, "ol_c_1-9"),
                                                V(19, "mo_c_1-5"),
                                                V(20, "ol_c_1-10"),
                                                V(21, "mo_c_1-6")},
                                               "NecessaryThings", 100);
}

TEST_F(StoryCutScenesTest, FeesPhotoPlaysItsNineShortsWithTheirChainsAndGoesToItsLevel) {
  PlaysAsWritten<QEV::FeesPhotoCutScene>(
      {F(1, "CutScene_8", {{0.5f}}), V(1, "tb_c_1-8", {{0.5f}}), V(2, "ol_c_1-11"), V(3, "tb_c_1-9"), V(4, "mo_c_1-7"),
       V(5, "do_c_1-8"), V(6, "ol_c_1-12"), V(7, "tb_c_1-10"), V(8, "do_c_1-9"),
       // After the length of "do_c_1-9", then 0.1 s and 0.2 s from there.
       V(8, "ph-1", {{0, {"do_c_1-9"}}}), V(8, "ep-mo-22", {{0, {"do_c_1-9"}}, {0.1f}}),
       V(8, "ep-tb-24", {{0, {"do_c_1-9"}}, {0.2f}}), V(9, "n_c_1-10", {{0.7f}}), F(9, "PhotoSound", {{2.6f}})},
      "FeesPhoto", 60);
}

TEST_F(StoryCutScenesTest, TripPlaysItsThreeShortsAndGoesToTrip) {
  PlaysAsWritten<QEV::TripCutScene>({F(1, "CutScene_10.1")}, "Trip", 30);
}

TEST_F(StoryCutScenesTest, LandscapePhotoRunsItsChainBesideTheAnimationAndRoutesByRewardLevel) {
  engine::Prefs::SetInt("RewardLevel", 3);
  PlaysAsWritten<QEV::LandscapePhotoCutScene>(
      {F(1, "CutScene_11"), V(1, "ol_c_1-26", {{0.5f}}), V(1, "tb_c_1-16", {{0.5f}, {0, {"ol_c_1-26"}}}),
       V(1, "ol_c_1-27", {{0.5f}, {0, {"ol_c_1-26"}}, {0.5f, {"tb_c_1-16"}}})},
      "LandscapePhotoTwo", 30);
}

TEST_F(StoryCutScenesTest, SpecialThingsPlaysItsSequenceWithAPauseBeforeEachLine) {
  PlaysAsWritten<QEV::SpecialThingsCutScene>(
      {F(1, "CutScene_9"),
       V(1, "mo_c_1-8"),
       V(2, "ol_c_1-13"),
       // The sequence at full volume: 0.6 s before each line.
       {3, "mo_c_1-9", "VOICE", 1.0f, {{0.6f}}},
       {3, "n_c_1-11", "VOICE", 1.0f, {{0.6f}, {0.6f, {"mo_c_1-9"}}}},
       {3, "ol_c_1-14", "VOICE", 1.0f, {{0.6f}, {0.6f, {"mo_c_1-9"}}, {0.6f, {"n_c_1-11"}}}},
       V(4, "mo_c_1-10"),
       V(5, "do_c_1-10"),
       V(6, "n_c_1-12"),
       V(7, "ol_c_1-15"),
       V(8, "do_c_1-11"),
       V(9, "ol_c_1-16")},
      "SpecialThings", 60);
}

TEST_F(StoryCutScenesTest, BinocularsEndsOnItsSequenceAndRoutesAFifthOfASecondAfterIt) {
  engine::Prefs::SetInt("RewardLevel", 6);
  const std::vector<Call> lastSequence{{0.6f}, {0.6f, {"ol_c_1-23"}}, {0.6f, {"ol_c_1-24"}}};
  PlaysAsWritten<QEV::BinocularsCutScene>({F(1, "CutScene_10.2"),
                                           V(1, "n_c_1-14"),
                                           V(2, "tb_c_1-12"),
                                           V(3, "gf_c_1-1"),
                                           V(4, "tb_c_1-13"),
                                           V(5, "gm_c_1-1"),
                                           // "ph-1" alone at full volume.
                                           {6, "ph-1", "VOICE", 1.0f},
                                           V(6, "ep-mo-22", {{0.2f}}),
                                           V(6, "ep-ol-24", {{0.4f}}),
                                           V(6, "ep-tb-24", {{0.8f}}),
                                           V(6, "gp-1", {{1.0f}}),
                                           V(6, "n_c_1-15", {{1.7f}}),
                                           V(7, "gf_c_1-2"),
                                           V(8, "do_c_1-13"),
                                           V(9, "mo_c_1-12"),
                                           V(10, "ol_c_1-18"),
                                           V(11, "gf_c_1-3"),
                                           V(12, "ol_c_1-19"),
                                           V(13, "gf_c_1-4"),
                                           V(14, "tb_c_1-14"),
                                           V(15, "ol_c_1-20"),
                                           // One line after the other; without a pause the audio library still
                                           // starts each line of a sequence one frame after the one before.
                                           {16, "n_c_1-16", "VOICE", 1.0f, {{kFrame}}},
                                           {16, "tb_c_1-9", "VOICE", 1.0f, {{kFrame}, {kFrame, {"n_c_1-16"}}}},
                                           V(17, "gf_c_1-5"),
                                           V(18, "tb_c_1-15"),
                                           V(19, "ol_c_1-21"),
                                           V(20, "ol_c_1-22"),
                                           {21, "ol_c_1-23", "VOICE", 1.0f, {lastSequence[0]}},
                                           {21, "ol_c_1-24", "VOICE", 1.0f, {lastSequence[0], lastSequence[1]}},
                                           {21, "ol_c_1-25", "VOICE", 1.0f, lastSequence}},
                                          "BinocularsOne", 120);
  // The last animation ended long before; the switch began 0.2 s after the
  // last line's end.
  const Heard& last = recorder.heard.back();
  ASSERT_EQ(last.clip, "ol_c_1-25");
  EXPECT_EQ(switchFrame_, last.frame + DelayFrames(lengths_.at("ol_c_1-25")) + DelayFrames(0.2f));
}

TEST_F(StoryCutScenesTest, TheBinocularsRoutingDueDuringAFadeIsDroppedAndNeverFiresLater) {
  BootToFirstScene();
  engine::Prefs::SetInt("RewardLevel", 6);
  Build<QEV::BinocularsCutScene>();
  // Up to the frame after the last line's end, in which the routing waits
  // out its 0.2 s; a skip then starts the switch first.
  ASSERT_TRUE(RunUntil(
      [this] {
        recorder.Sample();
        return !recorder.heard.empty() && recorder.heard.back().clip == "ol_c_1-25";
      },
      120 * 60));
  engine::World::RunFrames(DelayFrames(lengths_.at("ol_c_1-25")) + 1);
  ASSERT_FALSE(SceneLoaderBase::IsLoadingLevel());
  auto* script = engine::SceneObject::Find("BinocularsCutScene")->GetComponent<QEV::BinocularsCutScene>();
  script->Skip();
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "BinocularsOne");
  engine::World::RunFrames(120);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_FALSE(log.Contains("There is still a transition"));
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
}

TEST(StoryRoutingTest, RewardLevelNamesTheLevelSceneAndAnyOtherValueNone) {
  using QEV::Scenes;
  const std::vector<std::pair<int, Scenes>> table{{-1, Scenes::None},
                                                  {0, Scenes::None},
                                                  {1, Scenes::BinocularsTwo},
                                                  {2, Scenes::BinocularsTree},
                                                  {3, Scenes::LandscapePhotoTwo},
                                                  {4, Scenes::LandscapePhotoTree},
                                                  {5, Scenes::PremiumGame},
                                                  {6, Scenes::BinocularsOne},
                                                  {7, Scenes::LandscapePhoto},
                                                  {8, Scenes::None}};
  for (const auto& [rewardLevel, scene] : table)
    EXPECT_EQ(QEV::StoryScripts::RewardLevelScene(rewardLevel), scene) << rewardLevel;
}

TEST_F(StoryCutScenesTest, ARewardLevelThatNamesNoLevelFallsBackToTheMapWithAWarning) {
  BootToFirstScene();
  engine::Prefs::SetInt("RewardLevel", 8);
  Build<QEV::LandscapePhotoCutScene>();
  RunToSwitch(30 * 60);
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Map");
  EXPECT_TRUE(log.Contains("LandscapePhotoCutScene: \"RewardLevel\" 8 names no level; going on to Map"));
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
}

TEST_F(StoryCutScenesTest, SkipLeavesAtOnceAndTheLinesStillDueAreNeverHeard) {
  BootToFirstScene();
  QEV::FeesPhotoCutScene* script = Build<QEV::FeesPhotoCutScene>();
  RunToSwitch(10);  // inside the first short, before its two delayed sounds
  script->Skip();
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "FeesPhoto");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "FeesPhoto");
  engine::World::RunFrames(600);
  recorder.Sample();
  EXPECT_TRUE(recorder.In("VOICE").empty());
  EXPECT_TRUE(recorder.In("FX").empty());
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
}

TEST_F(StoryCutScenesTest, SkippingTheBinocularsGoesToTheChosenLevelAndItsSequenceLeadsNowhereAfterwards) {
  BootToFirstScene();
  engine::Prefs::SetInt("RewardLevel", 2);
  QEV::BinocularsCutScene* script = Build<QEV::BinocularsCutScene>();
  // Into the last short, its line sequence begun.
  ASSERT_TRUE(RunUntil([script] { return script->currentAnimator() == 20; }, 100 * 60));
  engine::World::RunFrames(120);
  ASSERT_FALSE(SceneLoaderBase::IsLoadingLevel());
  script->Skip();
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "BinocularsTree");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "BinocularsTree");
  // The sequence ends in the level; no second switch follows it.
  engine::World::RunFrames(15 * 60);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(Active(), "BinocularsTree");
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
}

// The skip goes to one place whatever type the caller holds the script by.
TEST_F(StoryCutScenesTest, SkipThroughTheCutsceneBaseGoesWhereTheScriptsOwnSkipGoes) {
  BootToFirstScene();
  engine::Prefs::SetInt("RewardLevel", 4);
  QEV::ShortMove& base = *Build<QEV::LandscapePhotoCutScene>();
  RunToSwitch(10);
  base.Skip();
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "LandscapePhotoTree");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "LandscapePhotoTree");
}

}  // namespace
}  // namespace gametest
