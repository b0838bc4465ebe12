/*
 * Lists and deletes the cached versions of asset bundles, stored as bundle/version under one root
 * in the data folder. Clearing checks both names, then the folders, then removes each entry that
 * CachedVersions lists except the one to keep. Names are checked before they are joined to a path,
 * since ".." or a slash would lead out of the bundle's folder.
 */
#include "engine/platform/AssetBundleCache.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsRealFolder(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder gives false, as does a missing
  // path.
  return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

// The bundle's folder when it may be walked: the cache root and the bundle
// folder must be real folders, not links that lead elsewhere.
std::optional<fs::path> BundleFolder(const std::string& bundleName) {
  const fs::path root = AssetBundleCache::root();
  const fs::path folder = root / bundleName;
  if (!IsRealFolder(root) || !IsRealFolder(folder)) return std::nullopt;
  return folder;
}

}  // namespace

fs::path AssetBundleCache::root() { return Application::dataDirectory() / "bundles"; }

bool AssetBundleCache::IsValidName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 is needed to get the null character into the set; without it the string would end
  // after the backslash.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool AssetBundleCache::ClearOtherCachedVersions(const std::string& bundleName, const std::string& version) {
  if (!IsValidName(bundleName) || !IsValidName(version)) {
    Log::Error("AssetBundleCache: refused to clear bundle \"" + bundleName + "\" keeping version \"" + version +
               "\": not a plain name");
    return false;
  }
  const fs::path root = AssetBundleCache::root();
  std::error_code ec;
  // A bundle that was never cached has nothing to clear, which counts as success.
  if (fs::symlink_status(root / bundleName, ec).type() == fs::file_type::not_found) return true;
  const std::optional<fs::path> folder = BundleFolder(bundleName);
  if (!folder) {
    Log::Error("AssetBundleCache: " + (root / bundleName).string() + " is not a folder of the cache; left alone");
    return false;
  }
  bool cleared = true;
  for (const std::string& other : CachedVersions(bundleName)) {
    // The version to keep need not exist; then every entry goes.
    if (other == version) continue;
    // remove_all deletes a link itself and never what it points to.
    fs::remove_all(*folder / other, ec);
    if (ec) {
      Log::Error("AssetBundleCache: could not delete " + (*folder / other).string() + ": " + ec.message());
      // One failure makes the result false, but the remaining versions are still tried.
      cleared = false;
    }
  }
  return cleared;
}

std::vector<std::string> AssetBundleCache::CachedVersions(const std::string& bundleName) {
  std::vector<std::string> versions;
  if (!IsValidName(bundleName)) return versions;
  const std::optional<fs::path> folder = BundleFolder(bundleName);
  if (!folder) return versions;
  std::error_code ec;
  for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec))
    versions.push_back(it->path().filename().string());
  // Directory order is unspecified, so sorting gives callers a stable, alphabetical list.
  std::sort(versions.begin(), versions.end());
  return versions;
}

}  // namespace engine
