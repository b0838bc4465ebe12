#pragma once
// A scene of its own with a 1600 x 900 screen and a main camera that sees x
// from -9 to 9 (y from -5.0625 to 5.0625), clips behind the localization, a
// language the test chooses, and frame helpers on the simulated clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/AudioController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "support/TempDataDir.h"

namespace piecestest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCameraSize = 5.0625f;  // 9 units to each side at 16:9

// The loaded language is whatever the test says.
class TestStorage final : public QEV::LocalizationStorage {
 public:
  void InitLanguage() override {}
  void InitLanguage(QEV::Language lang) override { language = lang; }
  QEV::Language GetLoadedLang() override { return language; }
  QEV::Language language = QEV::Language::English;
};

class PiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(data_.path() / "resources");
    engine::Resources::SetDataRoot((data_.path() / "resources").string());
    engine::SceneManager::Register("Level", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level"));
    storage_ = std::make_shared<TestStorage>();
    QEV::LocalizationManager::SetStorage(storage_);
    engine::Screen::SetResolution(1600, 900);
    camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(kCameraSize);
  }

  void SetLanguage(QEV::Language lang) { storage_->language = lang; }
  void AddClip(const std::string& name, float length) {
    storage_->AddSound(engine::AudioClip::Create(name, length), false);
  }
  static bool Playing(const std::string& name, QEV::Audio::StreamGroup group) {
    return QEV::Audio::AudioController::IsSoundPlaying(name, group);
  }

  static void Frames(int count) { engine::World::RunFrames(count, kFrame); }
  static engine::SceneObject* Make(const std::string& name, engine::Vector3 at = {}) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->transform().SetPosition(at);
    return object;
  }

  engine::LogCapture log;
  engine::SceneObject* camera = nullptr;

 private:
  testsupport::TempDataDir data_;
  std::shared_ptr<TestStorage> storage_;
};

}  // namespace piecestest
