#pragma once
// A small build of scenes, the fade overlay and helpers that drive a scene
// switch frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/fade/ServiceFade.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"
#include "framework/settings/LinkerServiceFade.h"
#include "support/TempDataDir.h"

namespace scenetest {

using QEV::OfferReply;
using QEV::SceneManagement::SceneLoaderBase;
using QEV::SceneManagement::TransitionHandlerPtr;

constexpr float kFrame = 1.0f / 60.0f;

// An offer whose answer the test sets; it notes every question.
class FakeOffer : public QEV::ISceneOffer {
 public:
  FakeOffer(int priority_, OfferReply reply_, std::string scene_ = {})
      : prio(priority_), reply(reply_), scene(std::move(scene_)) {}
  bool IsEmpty() override { return false; }
  bool IsValid() override { return true; }
  int priority() override { return prio; }
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override {
    asked.emplace_back(current_scene, target_scene);
    if (onShow) onShow();
    return reply;
  }
  std::set<std::string> ScenesList() override { return {}; }
  std::string OfferScene() override { return scene; }

  int prio;
  OfferReply reply;
  std::string scene;
  std::function<void()> onShow;
  std::vector<std::pair<std::string, std::string>> asked;
};

class SceneSwitchTest : public ::testing::Test {
 protected:
  // The game's settings unless a test writes its own first.
  void UseSettings(const std::string& json) {
    dir_.emplace();
    const auto folder = dir_->path() / "resources";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "ProjectSettings.json") << json;
    engine::Resources::SetDataRoot(folder.string());
  }

  void SetUp() override {
    // Progress and settings go to a folder of this test's own, never to the
    // user's data folder, so no test sees another's saved levels.
    if (!dir_) dir_.emplace();
    for (const char* name : {"InitScene", "MainMenu", "Map", "Stairs"}) {
      const std::string scene = name;
      engine::SceneManager::Register(scene, [scene] { engine::SceneObject::Create(scene + "Root"); });
    }
    engine::Resources::RegisterTemplate({QEV::ServiceFade::template_path,
                                         [](engine::SceneObject& root) {
                                           root.AddComponent<engine::CanvasGroup>()->SetAlpha(0);
                                           root.AddComponent<engine::Image>();
                                           root.AddComponent<QEV::Linker::ServiceFade>();
                                           engine::SceneObject* label = engine::SceneObject::CreateUI("Loading");
                                           label->transform().SetParent(&root.transform(), false);
                                           label->SetActive(false);
                                         },
                                         true});
    engine::SceneManager::LoadScene("InitScene");
    SceneLoaderBase::OnLoadProgressChange().Add(progressListener_);
    SceneLoaderBase::OnScreenObscured().Add(obscuredListener_);
  }

  void TearDown() override {
    SceneLoaderBase::OnLoadProgressChange().Remove(progressListener_);
    SceneLoaderBase::OnScreenObscured().Remove(obscuredListener_);
  }

  static void Frame(float delta = kFrame) { engine::World::Step(delta); }

  // Steps frames until `done` holds; false when it never did within `frames`.
  static bool RunUntil(const std::function<bool()>& done, int frames = 600, float delta = kFrame) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame(delta);
    }
    return done();
  }

  // Runs the running switch to its end and lets the fade back finish.
  static bool Finish() {
    const bool ended = RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); });
    for (int i = 0; i < 60; ++i) Frame();
    return ended;
  }

  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

  // The overlay's alpha; -1 before the first fade made it.
  static float Alpha() {
    auto& agent = QEV::ServiceFade::agent;
    return agent && agent->fade_group ? agent->fade_group->alpha() : -1;
  }

  // Starts the way the game does: the start-up entry leaves "InitScene" for
  // the first scene, and the loader hears the ads' closed events from then on.
  void BootToFirstScene() {
    SceneLoaderBase::StaticAwake();
    ASSERT_TRUE(Finish());
    ASSERT_EQ(Active(), "MainMenu");
    progress.clear();
    obscured = 0;
    log.Clear();
  }

  engine::LogCapture log;
  std::vector<float> progress;
  int obscured = 0;

 private:
  std::optional<testsupport::TempDataDir> dir_;
  engine::Delegate<void(float)> progressListener_{[this](float p) { progress.push_back(p); }};
  engine::Action obscuredListener_{[this] { ++obscured; }};
};

}  // namespace scenetest
