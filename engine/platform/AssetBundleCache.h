#pragma once
// The on-disk cache of downloaded asset bundles: under the data directory's
// "bundles" folder, one folder per bundle name holding one folder per cached
// version. Names are single path segments; anything that could reach outside
// the cache folder is refused, and links are removed, never followed.
// Main thread only.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetBundleCache {
 public:
  AssetBundleCache() = delete;

  // dataDirectory()/"bundles"; not created here.
  static std::filesystem::path root();

  // A name that may be used as one folder of the cache: not empty, not "." or
  // "..", without "/", "\" or NUL.
  static bool IsValidName(const std::string& name);

  // Deletes every cached version of `bundleName` other than `version`. False,
  // with an error line, for a refused name or when a deletion fails; true when
  // nothing else is cached (also when the bundle has no cache at all).
  static bool ClearOtherCachedVersions(const std::string& bundleName, const std::string& version);

  // The versions cached for `bundleName`, sorted; empty for a refused name.
  static std::vector<std::string> CachedVersions(const std::string& bundleName);
};

}  // namespace engine
