#pragma once
// A fresh data directory and resource folder per test, a loaded scene, and
// short ways to make clips and start sounds in a group.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/AudioControllerBase.h"
#include "audio/AudioHandler.h"
#include "audio/AudioStreamContainer.h"
#include "engine/audio/AudioClip.h"
#include "engine/objects/World.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "support/TempDataDir.h"

namespace audiotest {

using QEV::Audio::AudioControllerBase;
using QEV::Audio::AudioStreamContainer;
using QEV::Audio::PlayingSound;

constexpr int FX = 0;
constexpr int VOICE = 1;
constexpr int MUSIC = 2;
constexpr float kFrame = 0.25f;

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    std::filesystem::create_directories(resources());
    engine::Resources::SetDataRoot(resources().string());
    for (const char* name : {"Level", "Other"}) engine::SceneManager::Register(name, [] {});
    engine::SceneManager::LoadScene("Level");
  }

  // Project settings of the test's own; without them the defaults hold.
  void Settings(const std::string& json) const { std::ofstream(resources() / "ProjectSettings.json") << json; }

  static engine::Ref<engine::AudioClip> Clip(const std::string& name, float length = 2.0f) {
    return engine::AudioClip::Create(name, length);
  }
  static PlayingSound PlayIn(int group, const engine::Ref<engine::AudioClip>& clip, bool loop = false,
                             engine::AudioSource* source = nullptr) {
    return AudioControllerBase::Play({clip}).Group(group).Loop(loop).Start(source);
  }
  static AudioStreamContainer& Group(int index) { return *AudioControllerBase::GetGroup(index); }

  std::filesystem::path resources() const { return dir_.path() / "resources"; }

 private:
  testsupport::TempDataDir dir_;
};

}  // namespace audiotest
