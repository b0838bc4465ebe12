#pragma once
// Whole-file helpers for the data directory's files (caches, downloads). Every
// failure throws IOException, so callers catch and log in their own words.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Exception.h"

namespace engine {

class IOException : public Exception {
 public:
  using Exception::Exception;
  std::string TypeName() const override { return "IOException"; }
};

class Files {
 public:
  Files() = delete;

  // A regular file is at `path`. Never throws.
  static bool Exists(const std::filesystem::path& path);
  // The whole file. Throws when it cannot be read or is larger than `maxBytes`
  // (checked before reading, so a huge file is never loaded).
  static std::vector<uint8_t> ReadAllBytes(const std::filesystem::path& path,
                                           size_t maxBytes = std::numeric_limits<size_t>::max());
  // Replaces the file atomically: a crash leaves the old content or the new.
  static void WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
  // Removes a file; a missing file is not an error.
  static void Delete(const std::filesystem::path& path);
  // Creates the folder and its parents when missing, each synced into its
  // parent (see CreateFolders).
  static void CreateDirectory(const std::filesystem::path& path);
};

}  // namespace engine
