// The automatic player through the player, in process: from a fresh data
// directory it goes from the start scene through the main menu (a mode
// chosen) and the map (intro short, halo on the first button) into the
// first level's scene, and the level choice is saved as the game saves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Player.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/scenes/SceneManager.h"
#include "support/TempDataDir.h"

TEST(AutoplayRun, FromAFreshStartThroughMenuAndMapIntoTheFirstLevel) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  std::string error;
  auto options = ollop::ParseOptions({"--autoplay", "--autoplay-until", "1", "--frames", "20000", "--log-level", "error", "--data-dir",
                                      (dir.path() / "data").string()},
                                     error);
  ASSERT_TRUE(options) << error;

  // What the screen held at each tap on the map, and when the map came.
  double mapSince = -1;
  const engine::Delegate<void(engine::Scene, engine::Scene)> arrived([&](engine::Scene, engine::Scene to) {
    if (to.name() == "Map") mapSince = engine::Time::unscaledTimeAsDouble();
  });
  engine::SceneManager::activeSceneChanged().Add(arrived);
  struct MapTap {
    double at;
    bool haloOnFirst;
  };
  std::vector<MapTap> mapTaps;
  const int listener = engine::Pointer::AddFrameListener([&] {
    if (!engine::Pointer::pressedThisFrame() || engine::SceneManager::GetActiveScene().name() != "Map") return;
    engine::SceneObject* first = engine::SceneObject::Find("LevelButton1");
    engine::Transform* halo = first ? first->transform().Find("GreenOreol") : nullptr;
    mapTaps.push_back({engine::Time::unscaledTimeAsDouble(), halo && halo->gameObject().activeInHierarchy()});
  });

  EXPECT_EQ(ollop::Play(*options), 0);
  engine::Pointer::RemoveFrameListener(listener);
  engine::SceneManager::activeSceneChanged().Remove(arrived);

  // One tap on the map, after the whole intro short, with the halo on the
  // first button.
  const float intro = engine::AnimatorController::Load("Animators/MapIntro")->FindClip("short_001")->length;
  ASSERT_EQ(mapTaps.size(), 1u);
  EXPECT_GE(mapTaps[0].at - mapSince, intro);
  EXPECT_TRUE(mapTaps[0].haloOnFirst);
  for (const char* line : {"autoplay: scene InitScene -> MainMenu", "autoplay: scene MainMenu -> Map",
                           "autoplay: reached level 1 in scene"})
    EXPECT_TRUE(log.Contains(line)) << line;
  // Each switch once: the automatic player says it, the player does not again.
  EXPECT_EQ(log.Count("scene MainMenu -> Map"), 1);
  EXPECT_EQ(log.Count("ollop: scene "), 0);
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
  EXPECT_EQ(engine::Prefs::GetInt("Available Level"), 1);
  EXPECT_TRUE(engine::Prefs::HasKey("RewardLevel"));
  EXPECT_TRUE(engine::Prefs::HasKey("RewardLevelSut"));
}
