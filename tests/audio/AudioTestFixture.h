#pragma once
// Test clips behind the localization, a fresh data directory, and frame
// helpers on the simulated clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/objects/World.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "support/TempDataDir.h"

namespace audiotest {

constexpr float kFrame = 1.0f / 60.0f;

class TestStorage final : public QEV::LocalizationStorage {
 public:
  void InitLanguage() override {}
  void InitLanguage(QEV::Language) override {}
};

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    storage_ = std::make_shared<TestStorage>();
    QEV::LocalizationManager::SetStorage(storage_);
  }

  engine::Ref<engine::AudioClip> AddClip(const std::string& name, float length) {
    engine::Ref<engine::AudioClip> clip = engine::AudioClip::Create(name, length);
    storage_->AddSound(clip, false);
    return clip;
  }

  static void Frames(int count) { engine::World::RunFrames(count, kFrame); }
  static void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Runs frames until `done` holds (at most `limit` seconds); the seconds run.
  static float RunUntil(const std::function<bool()>& done, float limit = 30) {
    float elapsed = 0;
    while (!done() && elapsed < limit) {
      Frames(1);
      elapsed += kFrame;
    }
    return elapsed;
  }

  testsupport::TempDataDir data_;
  std::shared_ptr<TestStorage> storage_;
};

}  // namespace audiotest
