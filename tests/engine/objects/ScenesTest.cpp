/*
 * Checks the scene catalogue and how single, additive and asynchronous loads change which scenes
 * and objects exist. Scenes are registered under a name with a builder, which creates their
 * objects when the scene loads. Outside a frame LoadScene takes effect at once; asked for during a
 * frame, it waits for the frame's end. Asynchronous loads and unloads return an operation that
 * World steps carry forward. Event handlers and Ref handles show what changed and which objects
 * died.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"

using namespace engine;

namespace {
struct Loader : Component {
  void Update() override {
    // Stores whether the load was accepted, so an accepted request is not repeated. The scene
    // itself changes later, at the frame's end.
    if (!asked) asked = SceneManager::LoadScene("Second");
  }
  bool asked = false;
};
}  // namespace

TEST(Scenes, CatalogueGivesBuildIndexesAndRefusesUnknownNames) {
  SceneManager::Register("InitScene", [] {});
  SceneManager::Register("MainMenu", [] {});
  // Indexes follow registration order from 0, so InitScene is 0 and MainMenu is 1.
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
  // A Ref, not a plain pointer, because it is asked again after the second load has destroyed the
  // object.
  Ref<SceneObject> first(SceneObject::Find("FirstObject"));
  ASSERT_TRUE(first);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");

  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  EXPECT_FALSE(first);
  EXPECT_TRUE(SceneObject::Find("SecondObject"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // One change into First and one from First to Second; the size is asserted before changes[1] is
  // read.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], (std::pair<std::string, std::string>{"First", "Second"}));
}

TEST(Scenes, ALoadAskedDuringAFrameHappensAtItsEnd) {
  SceneManager::Register("First", [] { SceneObject::Create("Caller")->AddComponent<Loader>(); });
  SceneManager::Register("Second", [] {});
  SceneManager::LoadScene("First");
  int changedAt = -1;
  // Added after First became active, so only the change to Second can set changedAt.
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
  // Unloading the additive scene takes its own objects along and leaves those of Base.
  ASSERT_TRUE(SceneManager::UnloadScene(SceneManager::GetSceneByName("Extra")));
  EXPECT_EQ(SceneObject::Find("ExtraObject"), nullptr);
  EXPECT_TRUE(SceneObject::Find("BaseObject"));
}

TEST(ScenesAsync, ProgressRisesOverFramesThenTheSceneActivates) {
  SceneManager::Register("Start", [] { SceneObject::Create("StartObject"); });
  SceneManager::Register("Next", [] { SceneObject::Create("NextObject"); });
  SceneManager::LoadScene("Start");
  // Over three frames the progress climbs to 0.9 in steps of 0.3; a fourth frame activates the
  // scene and brings it to 1.0.
  SceneManager::SetAsyncLoadFrames(3);
  AsyncOperationPtr op = SceneManager::LoadSceneAsync("Next");
  ASSERT_TRUE(op);
  int completions = 0;
  op->OnComplete([&completions](AsyncOperation*) { ++completions; });
  std::vector<float> seen;
  // The limit of ten frames ends the loop even if the operation never finishes.
  for (int i = 0; i < 10 && !op->isDone(); ++i) {
    World::Step(0.1f);
    seen.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  const std::vector<float> expected{0.3f, 0.6f, 0.9f, 1.0f};
  // Asserted first, because the loop below uses one index for both vectors.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
  EXPECT_EQ(SceneObject::Find("StartObject"), nullptr);
}

TEST(ScenesAsync, HeldActivationWaitsAtNinetyPercent) {
  SceneManager::Register("Next", [] {});
  SceneManager::SetAsyncLoadFrames(1);
  AsyncOperationPtr op = SceneManager::LoadSceneAsync("Next");
  // Set before a frame runs. One loading frame brings progress to 0.9, and the other four must not
  // move it on.
  op->allowSceneActivation = false;
  World::RunFrames(5, 0.1f);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  op->allowSceneActivation = true;
  World::Step(0.1f);
  EXPECT_TRUE(op->isDone());
}

TEST(ScenesAsync, ARoutineWaitsOnTheOperationAndUnknownScenesAreRefused) {
  SceneManager::Register("Next", [] {});
  LogCapture log;
  EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
  EXPECT_EQ(log.OfType(LogType::Error).size(), 1u);

  struct Host : Component {};
  Host* host = SceneObject::Create("Host")->AddComponent<Host>();
  // The load of Next replaces the current scene. Without this the host would go with it and its
  // routine would end before writing to after.
  World::DontDestroyOnLoad(&host->gameObject());
  std::string after;
  host->StartRoutine([](std::string& out) -> Routine {
    auto op = SceneManager::LoadSceneAsync("Next");
    co_await op;
    out = SceneManager::GetActiveScene().name();
  }(after));
  World::RunFrames(10, 0.1f);
  EXPECT_EQ(after, "Next");
}

TEST(ScenesAsync, EmptySceneThenAsyncUnloadOfTheOldOne) {
  SceneManager::Register("Old", [] { SceneObject::Create("OldObject"); });
  SceneManager::LoadScene("Old");
  // The Scene value is kept past the unload and can still be asked, answering false to isLoaded.
  Scene old = SceneManager::GetActiveScene();
  // The new scene is added beside Old without becoming active, which is why the unload below still
  // raises a change to None.
  Scene none = SceneManager::CreateScene("None");
  EXPECT_TRUE(none.isLoaded());
  // A scene made by CreateScene is not in the catalogue, so it has no build index.
  EXPECT_EQ(none.buildIndex(), -1);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  std::vector<std::string> changes;
  SceneManager::activeSceneChanged() += [&changes](Scene, Scene to) { changes.push_back(to.name()); };
  // Old is the active scene and None the only one left to take over when it goes.
  AsyncOperationPtr op = SceneManager::UnloadSceneAsync(old);
  ASSERT_TRUE(op);
  World::Step(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(old.isLoaded());
  EXPECT_EQ(SceneObject::Find("OldObject"), nullptr);
  EXPECT_EQ(changes, std::vector<std::string>{"None"});
  EXPECT_EQ(SceneManager::UnloadSceneAsync(none), nullptr);  // the last scene stays
}
