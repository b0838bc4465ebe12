// The game's scene facade: names and values, the scene-changed event, the
// back key, the scene button, and the offers that every switch of the game
// passes (the sleepless screen in the cutscenes, the interstitial).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "ads/core/AdsManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "framework/scenes/SceneTestSupport.h"
#include "framework/ui/KeyListener.h"
#include "game/world/GoToSceneButton.h"
#include "game/world/SceneLoader.h"
#include "game/world/SwitchBackToScene.h"

namespace gametest {
namespace {

using QEV::Scenes;
using QEV::SceneManagement::SceneLoader;
using scenetest::SceneLoaderBase;
using scenetest::TransitionHandlerPtr;

class SceneLoaderTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    for (const char* name : {"StairsCutScene", "NecessaryThings"}) engine::SceneManager::Register(name, [] {});
  }

  // Switches and runs the switch to its end.
  static void SwitchAndFinish(Scenes scene) {
    ASSERT_NE(SceneLoader::SwitchToScene(scene), nullptr);
    ASSERT_TRUE(Finish());
    ASSERT_EQ(SceneLoader::GetCurrentScene(), scene);
  }
};

TEST(SceneNamesTest, AValueIsItsNameAndANameIsItsValueWhateverTheCase) {
  const std::vector<std::pair<std::string, Scenes>> cases = {
      {"Map", Scenes::Map},         {"map", Scenes::Map},         {"MAP", Scenes::Map},
      {"StairsCutScene", Scenes::StairsCutScene},                 {"landscapephototree", Scenes::LandscapePhotoTree},
      {"None", Scenes::None},       {"InitScene", Scenes::None},  {"", Scenes::None},
      {"Map2", Scenes::None},       {"Maps", Scenes::None}};
  for (const auto& [name, value] : cases) EXPECT_EQ(SceneLoader::ToScenes(name), value) << '"' << name << '"';
  EXPECT_EQ(SceneLoader::ToSceneName(Scenes::Map), "Map");
  EXPECT_EQ(SceneLoader::ToSceneName(Scenes::HomeADSBox), "HomeADSBox");
}

TEST_F(SceneLoaderTest, SceneChangesAreReportedAsValuesWhileSomeoneListens) {
  std::vector<std::pair<Scenes, Scenes>> reports;
  const SceneLoader::OnSceneLoadedDelegate listener = [&](Scenes from, Scenes to) { reports.emplace_back(from, to); };
  SceneLoader::OnSceneLoaded += listener;
  ASSERT_TRUE(engine::SceneManager::LoadScene("Map"));
  ASSERT_TRUE(engine::SceneManager::LoadScene("Stairs"));
  EXPECT_EQ(reports, (std::vector<std::pair<Scenes, Scenes>>{{Scenes::None, Scenes::Map}, {Scenes::Map, Scenes::Stairs}}));

  SceneLoader::OnSceneLoaded -= listener;
  ASSERT_TRUE(engine::SceneManager::LoadScene("Map"));
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(SceneLoaderTest, AThrowingListenerIsLoggedAndTheSceneStillLoads) {
  const SceneLoader::OnSceneLoadedDelegate thrower = [](Scenes, Scenes) { throw std::runtime_error("listener broke"); };
  SceneLoader::OnSceneLoaded += thrower;
  BootToFirstScene();
  EXPECT_EQ(Active(), "MainMenu");
  ASSERT_NO_THROW(SwitchAndFinish(Scenes::Map));
  EXPECT_TRUE(log.Contains("listener broke"));
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  SceneLoader::OnSceneLoaded -= thrower;
}

TEST_F(SceneLoaderTest, NoneIsRefusedAndAValueGoesToTheBaseByName) {
  BootToFirstScene();
  EXPECT_EQ(SceneLoader::SwitchToScene(Scenes::None), nullptr);
  EXPECT_TRUE(log.Contains("SceneLoader: Switch to None scene is impossible!"));
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());

  EXPECT_NE(SceneLoader::SwitchToScene(Scenes::Map), nullptr);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Map");
  EXPECT_EQ(SceneLoader::GetTargetScene(), Scenes::Map);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::Map);
}

TEST_F(SceneLoaderTest, TheBackKeySwitchesToTheTargetUntilTheComponentIsDisabled) {
  BootToFirstScene();
  auto* back = engine::SceneObject::Create("Back")->AddComponent<QEV::SwitchBackToScene>();
  back->target_scene = Scenes::Map;
  Frame();
  engine::Input::InjectKeyDown(engine::KeyCode::Escape);
  Frame();
  engine::Input::InjectKeyUp(engine::KeyCode::Escape);
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoader::GetTargetScene(), Scenes::Map);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");

  auto* stale = engine::SceneObject::Create("Back")->AddComponent<QEV::SwitchBackToScene>();
  stale->target_scene = Scenes::Stairs;
  Frame();
  stale->SetEnabled(false);
  Frame();
  engine::Input::InjectKeyDown(engine::KeyCode::Escape);
  Frame();
  engine::Input::InjectKeyUp(engine::KeyCode::Escape);
  Frame();
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(QEV::KeyListener::keys().front(), engine::KeyCode::Escape);
}

TEST_F(SceneLoaderTest, TheSceneButtonPrefersItsSceneNameAndResetsTheGameModeFirst) {
  BootToFirstScene();
  auto* button = engine::SceneObject::Create("Button")->AddComponent<QEV::GoToSceneButton>();
  button->resetGameMode = true;
  QEV::AnalyticsManager::game_mode = 3;
  button->Click(nullptr);
  EXPECT_EQ(QEV::AnalyticsManager::game_mode, 0);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_TRUE(log.Contains("SceneLoader: Switch to Null scene is impossible!"));

  button->target = Scenes::Map;
  button->safeTarget = "Stairs";
  button->Click(nullptr);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "Stairs");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Stairs");
}

TEST_F(SceneLoaderTest, TheScreenNeverSleepsInACutsceneAndSleepsAgainElsewhere) {
  BootToFirstScene();
  SwitchAndFinish(Scenes::StairsCutScene);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  SwitchAndFinish(Scenes::Stairs);
  EXPECT_EQ(engine::Screen::sleepTimeout(), 60);
}

TEST_F(SceneLoaderTest, ASimulatedTransitionAsksForAnAdInTheDarkAndKeepsTheScene) {
  adstest::RecordingBackEnd back_end;
  adstest::UseAds(back_end);
  BootToFirstScene();
  int obscured_calls = 0;
  ASSERT_NE(SceneLoader::SimulateTransition([&] { ++obscured_calls; }), nullptr);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(obscured_calls, 1);
  EXPECT_EQ(Active(), "MainMenu");
  // Too early for an interstitial: the pacing line is the ad's request.
  EXPECT_TRUE(log.Contains("It not time to show interstitial"));
  QEV::AdsInterop::SetManager(nullptr);
}

TEST_F(SceneLoaderTest, LeavingALevelWithNoAdDuePassesTheInterstitialAndGoesOnAtTheNextFrame) {
  int closed = 0;
  const engine::Action onClosed = [&closed] { ++closed; };
  QEV::AdsInterop::OnInterstitialClosed().Add(onClosed);
  BootToFirstScene();
  SwitchAndFinish(Scenes::Stairs);
  ASSERT_LT(QEV::AdsManager::GetInterDelayLeft(), 30.0f);
  ASSERT_GT(QEV::AdsManager::GetInterDelayLeft(), 1.0f);
  obscured = 0;
  progress.clear();
  closed = 0;

  const TransitionHandlerPtr handler = SceneLoader::SwitchToScene(Scenes::NecessaryThings);
  ASSERT_TRUE(RunUntil([this] { return obscured == 1; }));
  EXPECT_TRUE(handler->IsHeldForAd());
  EXPECT_TRUE(progress.empty());
  Frame();
  EXPECT_EQ(closed, 1);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::NecessaryThings);
  QEV::AdsInterop::OnInterstitialClosed().Remove(onClosed);
}

}  // namespace
}  // namespace gametest
