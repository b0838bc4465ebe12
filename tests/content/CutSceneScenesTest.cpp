// The seven story cutscene scenes as the content builds them: each script's
// shorts against its scene's objects and animators, its clips against the
// clip catalogue, the skip button tapped as a child would, and a cutscene
// that reaches its level by itself with the screen kept awake.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRaycast.h"
#include "framework/localization/InitLocalization.h"
#include "framework/scenes/SceneTestSupport.h"
#include "game/cutscenes/StoryCutScene.h"
#include "game/world/SceneLoader.h"

namespace contenttest {
namespace {

using QEV::Cue;
using QEV::StoryCutScene;
using QEV::StoryScript;
using scenetest::SceneLoaderBase;

// The longest length of the clip in any language; 0 when it is nowhere.
std::map<std::string, float> CatalogueLengths(bool voices) {
  std::map<std::string, float> lengths;
  const std::vector<std::string> folders =
      voices ? std::vector<std::string>{"Sounds/MultiLanguage/English", "Sounds/MultiLanguage/Russian"}
             : std::vector<std::string>{"Sounds/NonLanguage"};
  std::map<std::string, int> seen;
  for (const auto& folder : folders)
    for (const auto& clip : engine::AudioClip::LoadAll(folder)) {
      lengths[clip->name()] = std::max(lengths[clip->name()], clip->length());
      ++seen[clip->name()];
    }
  // A voice line must be there in every language.
  for (const auto& [name, count] : seen)
    if (count != static_cast<int>(folders.size())) lengths.erase(name);
  return lengths;
}

class CutSceneScenesTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    content::RegisterAll();
    QEV::InitLocalization::Init();
    voices_ = CatalogueLengths(true);
    shared_ = CatalogueLengths(false);
  }

  // Switches to the scene and stops in the frame in which it became active.
  StoryCutScene* Open(const std::string& scene) {
    EXPECT_NE(SceneLoaderBase::SwitchToScene(scene), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Active() == scene; }));
    StoryCutScene* found = nullptr;
    int count = 0;
    for (engine::Component* component : engine::World::AllComponents()) {
      if (auto* script = dynamic_cast<StoryCutScene*>(component)) {
        found = script;
        ++count;
      }
    }
    EXPECT_EQ(count, 1) << scene;
    return found;
  }

  // The length of a played key: voice lines in every language, the rest shared.
  float Length(const std::string& key) const {
    if (auto it = shared_.find(key); it != shared_.end()) return it->second;
    if (auto it = voices_.find(key); it != voices_.end()) return it->second;
    ADD_FAILURE() << "no clip \"" << key << "\" in the catalogue";
    return 0;
  }
  // When the last sound that `cue` starts ends, counted from the start action.
  float End(const Cue& cue) const {
    float length = 0;
    for (const auto& key : cue.keys) length += cue.gap + Length(key);
    float end = cue.at + length;
    for (const Cue& next : cue.then) end = std::max(end, cue.at + length + cue.thenDelay + End(next));
    return end;
  }

  static engine::Vector2 Centre(const std::string& name) {
    const engine::Rect r = engine::SceneObject::Find(name)->rectTransform()->worldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  static bool OnTop(const std::string& name) {
    const auto hits = engine::PointerRaycast::UI(Centre(name));
    return !hits.empty() && hits.front().gameObject && hits.front().gameObject->name() == name;
  }

  std::map<std::string, float> voices_, shared_;
};

TEST_F(CutSceneScenesTest, EveryScriptFindsItsShortsStatesAndClipsInItsScene) {
  BootToFirstScene();
  const std::map<std::string, std::string> next{
      {"StairsCutScene", "Stairs"},       {"NecessaryThingsCutScene", "NecessaryThings"},
      {"FeesPhotoCutScene", "FeesPhoto"}, {"SpecialThingsCutScene", "SpecialThings"},
      {"TripCutScene", "Trip"},           {"BinocularsCutScene", "Map"},
      {"LandscapePhotoCutScene", "Map"}};
  const std::map<std::string, size_t> counts{{"StairsCutScene", 11},       {"NecessaryThingsCutScene", 21},
                                             {"FeesPhotoCutScene", 9},     {"SpecialThingsCutScene", 9},
                                             {"TripCutScene", 3},          {"BinocularsCutScene", 21},
                                             {"LandscapePhotoCutScene", 1}};
  ASSERT_EQ(QEV::StoryScripts::All().size(), 7u);
  for (const StoryScript* story : QEV::StoryScripts::All()) {
    SCOPED_TRACE(story->name);
    StoryCutScene* script = Open(story->name);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(&script->script(), story);
    EXPECT_EQ(QEV::SceneManagement::SceneLoader::ToSceneName(script->_nextScene), next.at(story->name));
    ASSERT_EQ(story->shorts.size(), counts.at(story->name));
    ASSERT_EQ(script->_short.size(), story->shorts.size());
    for (size_t i = 0; i < story->shorts.size(); ++i) {
      const auto& shortObject = script->_short[i];
      ASSERT_TRUE(shortObject);
      EXPECT_FALSE(shortObject->activeSelf()) << i << ": shown before its turn";
      auto* animator = shortObject->GetComponentInChildren<engine::Animator>(true);
      ASSERT_NE(animator, nullptr);
      ASSERT_TRUE(animator->controller());
      const auto& layer = animator->controller()->layers().at(0);
      const int state = layer.FindState(story->shorts[i].state);
      ASSERT_GE(state, 0) << story->shorts[i].state;
      const float length = animator->controller()->clips().at(layer.states[state].clip).length;
      EXPECT_FALSE(layer.states[state].loop);
      // Each short lasts its lines, except the binoculars' last, whose
      // sequence outlasts it on purpose.
      float lines = 0;
      for (const Cue& cue : story->shorts[i].start) lines = std::max(lines, End(cue));
      const bool heldByItsSequence = story->ending == StoryScript::Ending::None && i + 1 == story->shorts.size();
      if (!heldByItsSequence) {
        EXPECT_GE(length, lines) << story->shorts[i].state;
      }
    }
    for (int track = 1; track <= story->musicTracks; ++track)
      EXPECT_TRUE(shared_.count("Loop_" + std::to_string(track))) << track;
    engine::SceneObject* skip = engine::SceneObject::Find("SkipButton");
    ASSERT_NE(skip, nullptr);
    EXPECT_NE(skip->GetComponent<engine::Button>(), nullptr);
    ASSERT_TRUE(Finish());
  }
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
}

TEST_F(CutSceneScenesTest, TheSkipButtonTappedAtItsCentreGoesToTheLevelAtOnce) {
  BootToFirstScene();
  engine::Prefs::SetInt("RewardLevel", 1);  // routes the binoculars to its second variant
  const std::vector<std::pair<std::string, std::string>> table{{"StairsCutScene", "Stairs"},
                                                               {"NecessaryThingsCutScene", "NecessaryThings"},
                                                               {"FeesPhotoCutScene", "FeesPhoto"},
                                                               {"SpecialThingsCutScene", "SpecialThings"},
                                                               {"TripCutScene", "Trip"},
                                                               {"BinocularsCutScene", "BinocularsTwo"},
                                                               {"LandscapePhotoCutScene", "BinocularsTwo"}};
  for (const auto& [cutscene, level] : table) {
    SCOPED_TRACE(cutscene);
    ASSERT_NE(Open(cutscene), nullptr);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    // Once the fade has cleared the button is the topmost thing at its centre.
    ASSERT_TRUE(RunUntil([] { return !SceneLoaderBase::IsLoadingLevel() && OnTop("SkipButton"); }, 300));
    engine::World::RunFrames(30);  // a moment into the first short
    ASSERT_FALSE(SceneLoaderBase::IsLoadingLevel());
    engine::Pointer::Tap(Centre("SkipButton"));
    ASSERT_TRUE(RunUntil([] { return SceneLoaderBase::IsLoadingLevel(); }, 3));
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), level);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Active(), level);
  }
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
}

TEST_F(CutSceneScenesTest, TheTripCutscenePlaysThroughToItsLevelByItself) {
  BootToFirstScene();
  StoryCutScene* script = Open("TripCutScene");
  ASSERT_NE(script, nullptr);
  ASSERT_TRUE(RunUntil([script] { return script->_short[0]->activeSelf(); }, 2));
  const int start = engine::Time::frameCount();
  ASSERT_TRUE(RunUntil([] { return SceneLoaderBase::IsLoadingLevel(); }, 30 * 60));
  // 6.3 s, 4 s and 3.5 s of shorts, the fade into the scene included.
  EXPECT_EQ(engine::Time::frameCount() - start, 378 + 240 + 210);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Trip");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Trip");
  EXPECT_NE(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
}

}  // namespace
}  // namespace contenttest
