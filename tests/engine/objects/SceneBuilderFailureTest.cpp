/*
 * Checks that a scene whose builder throws leaves nothing behind, whether loaded singly,
 * additively or asynchronously. The fixture starts each test with "Good" loaded, collects scene
 * events in loaded and captures the log. Each test then loads "Broken" once, calls
 * ExpectNothingOfBroken for the shared checks, and adds its own on what became of "Good".
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"

namespace engine {
namespace {

// "Broken" builds an object, then its builder throws.
class SceneBuilderFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Register("Good", [] { SceneObject::Create("GoodObject"); });
    SceneManager::Register("Broken", [] {
      SceneObject::Create("Half");
      // Thrown after "Half" exists, so the failed load has an object to clean up.
      throw std::runtime_error("builder broke");
    });
    SceneManager::sceneLoaded() += [this](Scene scene, LoadSceneMode) { loaded.push_back(scene.name()); };
    SceneManager::sceneUnloaded() += [this](Scene scene) {
      // Filtered by name because a single load also unloads "Good", which must not count as an
      // event of the broken scene.
      if (scene.name() == "Broken") loaded.push_back("unloaded " + scene.name());
    };
    SceneManager::LoadScene("Good");
    // Drops the event from loading "Good", so an empty list later means no event since setup.
    loaded.clear();
  }

  void ExpectNothingOfBroken() {
    EXPECT_EQ(SceneObject::Find("Half"), nullptr);
    EXPECT_FALSE(SceneManager::GetSceneByName("Broken").isLoaded());
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Broken");
    EXPECT_TRUE(loaded.empty()) << "a scene that failed to build is never reported loaded or unloaded";
    // Both counts expect one failure, so a test may load "Broken" only once before calling this.
    EXPECT_EQ(log.Count("Scene 'Broken' could not be loaded: its builder failed"), 1);
    EXPECT_EQ(log.Count("builder broke"), 1);
  }

  std::vector<std::string> loaded;
  LogCapture log;
};

TEST_F(SceneBuilderFailure, AnAdditiveLoadLeavesTheOtherScenesAsTheyWere) {
  SceneManager::LoadScene("Broken", LoadSceneMode::Additive);
  ExpectNothingOfBroken();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Good");
  EXPECT_NE(SceneObject::Find("GoodObject"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneBuilderFailure, ASingleLoadLeavesNoHalfBuiltSceneActive) {
  SceneManager::LoadScene("Broken");
  ExpectNothingOfBroken();
  EXPECT_EQ(SceneObject::Find("GoodObject"), nullptr) << "a single load has left the scene before";
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0) << "what is active is empty";
}

TEST_F(SceneBuilderFailure, AnAsynchronousLoadEndsWithoutTheScene) {
  AsyncOperationPtr operation = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
  // An operation is still handed out: the failure comes when the builder runs in a later frame,
  // and the operation then ends as done.
  ASSERT_TRUE(operation);
  World::RunFrames(5, 0.1f);
  EXPECT_TRUE(operation->isDone());
  ExpectNothingOfBroken();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Good");
}

}  // namespace
}  // namespace engine
