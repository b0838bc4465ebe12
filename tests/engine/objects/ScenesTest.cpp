#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"

using namespace engine;

namespace {
struct Loader : Component {
  void Update() override {
    if (!asked) asked = SceneManager::LoadScene("Second");
  }
  bool asked = false;
};
}  // namespace

TEST(Scenes, CatalogueGivesBuildIndexesAndRefusesUnknownNames) {
  SceneManager::Register("InitScene", [] {});
  SceneManager::Register("MainMenu", [] {});
  EXPECT_EQ(SceneManager::GetBuildIndexByName("MainMenu"), 1);
  EXPECT_EQ(SceneManager::GetNameByBuildIndex(0), "InitScene");
  EXPECT_EQ(SceneManager::GetBuildIndexByName("Nowhere"), -1);

  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(log.OfType(LogType::Error).size(), 1u);
  EXPECT_FALSE(SceneManager::LoadScene(7));
}

TEST(Scenes, SingleLoadReplacesTheSceneAndRaisesActiveSceneChanged) {
  SceneManager::Register("First", [] { SceneObject::Create("FirstObject"); });
  SceneManager::Register("Second", [] { SceneObject::Create("SecondObject"); });
  std::vector<std::pair<std::string, std::string>> changes;
  SceneManager::activeSceneChanged() +=
      [&changes](Scene from, Scene to) { changes.emplace_back(from.name(), to.name()); };

  ASSERT_TRUE(SceneManager::LoadScene("First"));
  Ref<SceneObject> first(SceneObject::Find("FirstObject"));
  ASSERT_TRUE(first);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");

  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  EXPECT_FALSE(first);
  EXPECT_TRUE(SceneObject::Find("SecondObject"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], (std::pair<std::string, std::string>{"First", "Second"}));
}

TEST(Scenes, ALoadAskedDuringAFrameHappensAtItsEnd) {
  SceneManager::Register("First", [] { SceneObject::Create("Caller")->AddComponent<Loader>(); });
  SceneManager::Register("Second", [] {});
  SceneManager::LoadScene("First");
  int changedAt = -1;
  SceneManager::activeSceneChanged() += [&changedAt](Scene, Scene) { changedAt = 1; };
  World::Step(0.1f);
  EXPECT_EQ(changedAt, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(SceneObject::Find("Caller"), nullptr);
}

TEST(Scenes, AdditiveLoadKeepsTheActiveScene) {
  SceneManager::Register("Base", [] { SceneObject::Create("BaseObject"); });
  SceneManager::Register("Extra", [] { SceneObject::Create("ExtraObject"); });
  SceneManager::LoadScene("Base");
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Base");
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneByName("Extra").rootCount(), 1);
  ASSERT_TRUE(SceneManager::UnloadScene(SceneManager::GetSceneByName("Extra")));
  EXPECT_EQ(SceneObject::Find("ExtraObject"), nullptr);
  EXPECT_TRUE(SceneObject::Find("BaseObject"));
}
