#pragma once
// A data directory and a resource folder of the test's own, with the project
// settings, text tables and clip catalogue that a test writes into it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/objects/World.h"
#include "engine/resources/Resources.h"
#include "framework/settings/QEVSettings.h"
#include "support/TempDataDir.h"

namespace localizationtest {

class Project {
 public:
  Project() {
    std::filesystem::create_directories(resources());
    engine::Resources::SetDataRoot(resources().string());
  }
  // Replaces the settings record and loads it again.
  void Settings(const std::string& json) const {
    Write("ProjectSettings.json", json);
    QEV::QEVSettings::Init();
  }
  void Write(const std::string& path, const std::string& content) const {
    const auto file = resources() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  std::filesystem::path resources() const { return dir_.path() / "resources"; }
  std::filesystem::path cacheFolder() const { return dir_.path() / "cache" / "CachedText"; }

 private:
  testsupport::TempDataDir dir_;
};

// A JSON text table.
inline std::string JsonTable(const std::string& playText) {
  return R"({"data": [{"key": "play_btn", "text": ")" + playText + R"("}]})";
}

// Runs frames until `done`, for at most about five seconds: downloads run on
// real threads while the frames are simulated.
template <class F>
bool StepUntil(F&& done) {
  for (int i = 0; i < 5000 && !done(); ++i) {
    engine::World::Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace localizationtest
