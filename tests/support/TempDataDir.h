#pragma once
// A fresh data directory for one test, set as the application's and removed
// afterwards.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/Application.h"

namespace testsupport {

class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ollop-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path() / "ollop-test";
    engine::Application::SetDataDirectory(path_.string());
  }
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
