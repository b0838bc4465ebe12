#pragma once
// Scene switching with the game's own data, a fresh data directory, and test
// clips behind the localization: the base of the cutscene and map tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/AudioTestFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/scenes/SceneManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneTestSupport.h"
#include "support/TempDataDir.h"

namespace gametest {

class GameSceneTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    // The level scenes the tests route to, and the scenes of the offers that
    // are linked in with the game (which look for their scene at a switch).
    for (const char* name : {"OllopRoom", "GRunner", "BinocularsCutScene", "LandscapePhotoCutScene", "PremiumGame",
                             "HomeADSBox", "RateMeScene"})
      engine::SceneManager::Register(name, [] {});
    storage_ = std::make_shared<audiotest::TestStorage>();
    QEV::LocalizationManager::SetStorage(storage_);
  }

  void AddClip(const std::string& name, float length) {
    storage_->AddSound(engine::AudioClip::Create(name, length), false);
  }

  // An animator on `object` with one layer of the given states, none looping;
  // the first is the default.
  static engine::Animator* AddAnimator(engine::SceneObject& object, const std::string& clipsJson,
                                       const std::string& statesJson) {
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Parse(
        object.name(), R"({"clips": )" + clipsJson + R"(, "layers": [{"states": )" + statesJson + "}]}"));
    return animator;
  }

  static int FrameCount() { return engine::Time::frameCount(); }

  testsupport::TempDataDir data_;
  std::shared_ptr<audiotest::TestStorage> storage_;
};

}  // namespace gametest
