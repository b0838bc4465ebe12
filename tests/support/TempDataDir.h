#pragma once
// A fresh data directory for one test, set as the application's and removed
// afterwards.
#include <filesystem>

#include "engine/platform/Application.h"
#include "support/TempDir.h"

namespace testsupport {

class TempDataDir {
 public:
  TempDataDir() { engine::Application::SetDataDirectory(dir_.path()); }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

}  // namespace testsupport
