#pragma once
// A resource folder of the test's own that holds a "ProjectSettings" record.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "support/TempDataDir.h"

namespace settingstest {

class ProjectSettingsFile {
 public:
  ProjectSettingsFile() {
    std::filesystem::create_directories(folder());
    engine::Resources::SetDataRoot(folder().string());
  }
  // Replaces the record's text; no text removes the resource.
  void Write(const std::string& json) const { std::ofstream(folder() / "ProjectSettings.json") << json; }
  void Remove() const { std::filesystem::remove(folder() / "ProjectSettings.json"); }

 private:
  std::filesystem::path folder() const { return dir_.path() / "resources"; }
  testsupport::TempDataDir dir_;
};

}  // namespace settingstest
