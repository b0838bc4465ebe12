// The "Map" scene as the player builds it: what it holds, its layout on wide
// and on 4:3 screens, the first visit with the intro short, and the taps on a
// level button and on a group.
#include <gtest/gtest.h>

#include "BootedPlayer.h"

#include <functional>
#include <string>
#include <vector>

#include "app/Player.h"
#include "audio/AudioController.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/map/MapController.h"
#include "game/map/OpenNewLevel.h"
#include "support/TempDataDir.h"

namespace {

using engine::Prefs;
using engine::SceneObject;
using QEV::SceneManagement::SceneLoaderBase;

// Drives the real player into the "Map" scene and checks it through its controller, its scene
// objects and the saved preferences. The fixture boots the player, waits for the main menu,
// switches to the map and stops before the map's own first frame, so that a test can follow the
// intro from its start. Time moves only when a test steps the world, which lets the checks count
// exact frames. Taps go through the click events of named objects, and their effect is read from
// the preferences and the target scene.
constexpr float kFrame = 1.0f / 60.0f;

class MapSceneTest : public ::testing::Test {
 protected:
  // Boots the player, lets it reach its first scene, then switches to the map
  // and stops in the frame in which the map became the active scene.
  void OpenMap() {
    // A fatal failure inside the boot returns only from the boot itself; this macro makes it end
    // OpenMap as well.
    ASSERT_NO_FATAL_FAILURE(apptest::BootThePlayer(dir_.path() / "data"));
    ASSERT_TRUE(RunUntil([] { return Active() == "MainMenu" && !SceneLoaderBase::IsLoadingLevel(); }));
    ASSERT_NE(SceneLoaderBase::SwitchToScene("Map"), nullptr);
    ASSERT_TRUE(RunUntil([] { return Active() == "Map"; }));
    // RunUntil tests its condition after each step, so this is the number of the very frame in
    // which the map became active. The intro timing is counted from it.
    mapFrame = engine::Time::frameCount();
    map = SceneObject::Find("Map")->GetComponent<QEV::MapController>();
    ASSERT_NE(map, nullptr);
  }

  // Tests the condition before each step, so it takes no step when the condition already holds.
  // The default limit of 1200 frames is 20 s of game time, and the final call also accepts a
  // condition met by the last step.
  static bool RunUntil(const std::function<bool()>& done, int frames = 1200) {
    for (int i = 0; i < frames && !done(); ++i) engine::World::Step(kFrame);
    return done();
  }
  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  static SceneObject* Object(const std::string& name) { return SceneObject::Find(name); }
  // False when no object has the name or when the click is not delivered, so a test can also
  // expect a tap to fail.
  static bool Tap(const std::string& name) {
    SceneObject* object = Object(name);
    return object && engine::PointerEvents::ExecuteClick(*object);
  }
  // The level buttons (and groups) that can be tapped now.
  std::vector<int> OpenLevels() const {
    std::vector<int> open;
    // Covers the ten entries of the map's own list, in its order; the sub-level buttons are not
    // among them.
    for (const auto& button : map->buttons())
      if (button->GetComponent<engine::Button>()->interactable()) open.push_back(button->_levelIndex);
    return open;
  }
  std::vector<int> Halos() const {
    std::vector<int> on;
    for (const auto& button : map->buttons())
      if (button->_greenOreol->activeInHierarchy()) on.push_back(button->_levelIndex);
    return on;
  }
  void EndClean() {
    // The capture starts with the fixture, so problems logged during the boot and the main menu
    // fail the test too.
    for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
  }

  engine::LogCapture log;
  // Points into the loaded scene and must be looked up again after the map is loaded anew.
  QEV::MapController* map = nullptr;
  int mapFrame = 0;

 private:
  testsupport::TempDataDir dir_;
};

TEST_F(MapSceneTest, TheMapHoldsTheCameraTheIntroTheLevelsInOrderTheGroupsAndTheChest) {
  OpenMap();
  SceneObject* camera = Object("Main Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(engine::Camera::main(), camera->GetComponent<engine::Camera>());

  // The intro short and its sounds, with plausible lengths.
  ASSERT_TRUE(map->_short);
  const auto* clip = map->_short->controller()->FindClip("short_001");
  ASSERT_NE(clip, nullptr);
  EXPECT_GE(clip->length, 3.0f);
  EXPECT_LE(clip->length, 10.0f);
  for (const char* sound : {"Sounds/NonLanguage/CutScene_1", "Sounds/MultiLanguage/English/n_c_1-1",
                            "Sounds/MultiLanguage/Russian/n_c_1-1"}) {
    const std::string path = sound;
    // For "Sounds/NonLanguage/CutScene_1" the folder is "Sounds/NonLanguage". A clip may carry its
    // full path or only the part below the folder as its name, so both forms are compared. With no
    // match the length stays 0 and the check fails.
    const std::string folder = path.substr(0, path.rfind('/'));
    float length = 0;
    for (const auto& catalogued : engine::AudioClip::LoadAll(folder))
      if (folder + "/" + catalogued->name() == path || catalogued->name() == path) length = catalogued->length();
    EXPECT_GT(length, 1.0f) << sound;
  }

  // Ten levels in hierarchy order, each with three stars and a halo first.
  ASSERT_EQ(map->buttons().size(), 10u);
  // Level numbers start at 1 and list positions at 0, so level 10 is buttons()[9]. Levels 1 to 8
  // are single buttons, 9 and 10 are groups.
  for (int level = 1; level <= 10; ++level) {
    const auto& button = map->buttons()[level - 1];
    EXPECT_EQ(button->_levelIndex, level);
    EXPECT_EQ(button->gameObject().name(), (level <= 8 ? "LevelButton" : "GroupButton") + std::to_string(level));
    EXPECT_EQ(button->transform().GetChild(0)->gameObject().name(), "GreenOreol");
    EXPECT_EQ(button->_starsContainer->transform().childCount(), 3);
  }

  // The groups, their sub-level buttons and the chest.
  RunUntil([this] { return map->_mapCanvas->activeSelf(); });
  ASSERT_TRUE(QEV::ChackClick::instance);
  ASSERT_EQ(QEV::ChackClick::instance->level.size(), 2u);
  for (int group : {9, 10}) {
    auto* opener = Object("GroupButton" + std::to_string(group))->GetComponent<QEV::OpenNewLevel>();
    ASSERT_NE(opener, nullptr);
    for (int i = 1; i <= 3; ++i)
      EXPECT_NE(Object("SubLevelButton" + std::to_string(group) + "-" + std::to_string(i)), nullptr);
  }
  SceneObject* chest = Object("Chest");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name, "WaitForOpenChestn");
  EndClean();
}

TEST_F(MapSceneTest, EveryButtonFitsTheScreenIsBigEnoughAndOverlapsNoOtherOnWideAnd43Screens) {
  OpenMap();
  RunUntil([this] { return map->_mapCanvas->activeSelf(); });
  std::vector<SceneObject*> tappable;
  for (auto* button : engine::World::AllComponents()) {
    auto* b = dynamic_cast<engine::Button*>(button);
    if (b && b->gameObject().transform().IsChildOf(&map->_mapCanvas->transform())) tappable.push_back(&b->gameObject());
  }
  // Ten level and group buttons, three sub-level buttons for each of the two groups, and one more.
  // The exact count keeps the layout checks from passing over a missing button.
  ASSERT_EQ(tappable.size(), 10u + 6u + 1u);
  for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{2732, 2048}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    engine::Screen::SetResolution(width, height);
    for (size_t i = 0; i < tappable.size(); ++i) {
      const engine::Rect r = tappable[i]->rectTransform()->worldRect();
      const std::string& name = tappable[i]->name();
      EXPECT_GE(r.xMin(), 0) << name;
      EXPECT_GE(r.yMin(), 0) << name;
      EXPECT_LE(r.xMax(), width) << name;
      EXPECT_LE(r.yMax(), height) << name;
      // At least about a child's fingertip on a small tablet.
      EXPECT_GE(r.width, 0.08f * width) << name;
      // On 1024x768 the least size comes to about 82 by 77 pixels.
      EXPECT_GE(r.height, 0.1f * height) << name;
      // Starting at i + 1 compares each pair once. Buttons that only touch at an edge count as
      // apart.
      for (size_t k = i + 1; k < tappable.size(); ++k) {
        const engine::Rect o = tappable[k]->rectTransform()->worldRect();
        const bool apart = r.xMax() <= o.xMin() || o.xMax() <= r.xMin() || r.yMax() <= o.yMin() || o.yMax() <= r.yMin();
        EXPECT_TRUE(apart) << name << " overlaps " << tappable[k]->name();
      }
    }
  }
}

TEST_F(MapSceneTest, FirstLaunchPlaysTheIntroThenShowsTheMapWithTheHaloOnLevelOneAndATapOpensIt) {
  OpenMap();
  // The default of -1 tells a missing key from a stored value.
  EXPECT_EQ(Prefs::GetInt("Available Level", -1), 1);
  EXPECT_FALSE(map->_mapCanvas->activeSelf());

  engine::World::Step(kFrame);  // the map's first frame: the intro starts
  EXPECT_TRUE(map->_short->gameObject().activeSelf());
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("CutScene_1", QEV::Audio::StreamGroup::FX));
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("n_c_1-1", QEV::Audio::StreamGroup::VOICE));

  // 6 s counted from the frame after the intro began.
  const int end = mapFrame + 1 + 360;
  // Stops at mapFrame + 360 with the canvas still hidden in each frame; the single step after the
  // loop is frame mapFrame + 361, which must show it.
  while (engine::Time::frameCount() < end - 1) {
    engine::World::Step(kFrame);
    ASSERT_FALSE(map->_mapCanvas->activeSelf()) << engine::Time::frameCount() - mapFrame;
  }
  EXPECT_FALSE(Tap("LevelButton1"));  // not on screen yet
  engine::World::Step(kFrame);
  EXPECT_TRUE(map->_mapCanvas->activeSelf());
  EXPECT_TRUE(map->_bg->activeSelf());
  EXPECT_FALSE(map->_short->gameObject().activeSelf());
  EXPECT_EQ(OpenLevels(), std::vector<int>{1});
  EXPECT_EQ(Halos(), std::vector<int>{1});

  EXPECT_TRUE(Tap("LevelButton1"));
  // Level 1 stores 0 in both keys, which the default of -1 keeps distinct from nothing having been
  // stored.
  EXPECT_EQ(Prefs::GetInt("RewardLevel", -1), 0);
  EXPECT_EQ(Prefs::GetInt("RewardLevelSut", -1), 0);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "OllopRoom");
  ASSERT_TRUE(RunUntil([] { return Active() == "OllopRoom"; }));
  EndClean();
}

TEST_F(MapSceneTest, AGroupUnfoldsItsVariantsAndAVariantRoutesThroughItsCutscene) {
  OpenMap();
  // Levels 1 to 9 open, 1 to 8 played.
  Prefs::SetInt("Available Level", 9);
  // Gives stars 1, 2, 3, 0, 1, 2, 3, 0, so levels 4 and 8 have none and must still be open.
  for (int level = 1; level <= 8; ++level) Prefs::SetInt("LevelStars" + std::to_string(level), level % 4);
  // Into the map again, which reads the progress once.
  ASSERT_TRUE(RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }));
  ASSERT_NE(SceneLoaderBase::SwitchToScene("Map"), nullptr);
  // The active scene is called "Map" before and after this switch, so the end of loading is
  // awaited instead of the name.
  ASSERT_TRUE(RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }));
  map = Object("Map")->GetComponent<QEV::MapController>();
  ASSERT_EQ(map->AvailableLevel(), 9);
  EXPECT_TRUE(map->_mapCanvas->activeSelf());
  EXPECT_EQ(OpenLevels(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Only the newest open level has the halo, not those already played.
  EXPECT_EQ(Halos(), std::vector<int>{9});
  EXPECT_FALSE(map->_short->gameObject().activeSelf());

  ASSERT_NE(Object("SubLevelButton9-1"), nullptr);
  auto* sub = Object("SubLevelButton9-1")->GetComponent<engine::Button>();
  EXPECT_FALSE(sub->interactable());
  Tap("SubLevelButton9-1");  // hidden: nothing happens
  // No level has been tapped in this test so far, so the key must not exist at all.
  EXPECT_FALSE(Prefs::HasKey("RewardLevel"));
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  ASSERT_TRUE(Tap("GroupButton9"));
  EXPECT_FALSE(Object("GroupButton9")->transform().GetChild(0)->gameObject().activeSelf());
  ASSERT_TRUE(RunUntil([sub] { return sub->interactable(); }, 2));
  engine::World::RunFrames(63 + 75);  // all three shown, and the first one pulses
  ASSERT_TRUE(Tap("SubLevelButton9-1"));
  EXPECT_EQ(Prefs::GetInt("RewardLevel", -1), 6);
  EXPECT_EQ(Prefs::GetInt("RewardLevelSut", -1), 1);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "BinocularsCutScene");
  // The click is delivered, so the unchanged value shows that the choice made first holds while
  // the switch is under way.
  ASSERT_TRUE(Tap("SubLevelButton9-2"));  // during the fade: changes nothing
  EXPECT_EQ(Prefs::GetInt("RewardLevel", -1), 6);
  // Tweens are running here, which gives the count of zero after the switch its meaning.
  EXPECT_GT(engine::tween::ActiveCount(), 0);
  ASSERT_TRUE(RunUntil([] { return Active() == "BinocularsCutScene" && !SceneLoaderBase::IsLoadingLevel(); }));
  // One second, about twice as long as the fade takes.
  engine::World::RunFrames(60);  // the fade back
  // Every tween of the map went with it.
  EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

}  // namespace
