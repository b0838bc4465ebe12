/*
 * Turns a prefix and postfix pair into the location of a built-in resource or a bundle for one
 * language. The shorter Path overloads and ToString all end in the six-argument Path, which takes
 * its root from GetRoot; PathResource takes its root from GetRootForResource instead. Settings are
 * read again on each call, so a changed storage path or language list shows in the next result.
 */
#include "framework/settings/PathInfo.h"

#include <algorithm>
#include <vector>

#include "engine/platform/AssetBundleCache.h"
#include "engine/resources/Resources.h"
#include "framework/settings/QEVSettings.h"

namespace QEV {
namespace {

using engine::RuntimePlatform;

// None is refused before the list is searched, so a path without a language keeps its root even if
// the settings list None.
bool IsLocalStorage(Language lang) {
  if (lang == Language::None) return false;
  const auto& local = QEVSettings::settings().localized_local_storage;
  return std::find(local.begin(), local.end(), lang) != local.end();
}

std::string LowerName(Language lang) {
  std::string name = EnumToString(lang);
  // Maps only A to Z by hand, so the result doesn't depend on the process locale.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return name;
}

// What follows the second-to-last "/"; the whole text with fewer than two.
std::string LastTwoSegments(const std::string& root) {
  const size_t last = root.rfind('/');
  // With the only slash at index 0, last - 1 below would wrap round to npos, so that case ends
  // here.
  if (last == std::string::npos || last == 0) return root;
  const size_t before = root.rfind('/', last - 1);
  // "a/b/c" gives "b/c". A trailing slash counts too: "a/b/" gives "b/".
  return before == std::string::npos ? root : root.substr(before + 1);
}

}  // namespace

std::optional<std::string> PathInfo::GetRoot(Language lang, bool allow_local_lang) const {
  if (allow_local_lang && IsLocalStorage(lang)) return std::nullopt;
  if (prefix == main_project_folder) return QEVSettings::settings().global_bundle_storage_path;
  return prefix;
}

std::optional<std::string> PathInfo::GetRootForResource(Language lang, bool allow_local_lang,
                                                        bool force_local) const {
  std::optional<std::string> root;
  if (prefix == main_project_folder) {
    root = QEVSettings::settings().global_bundle_storage_path;
  } else if (!prefix.empty()) {
    root = prefix;
  }
  // A local language shortens the root here, whereas GetRoot drops it altogether.
  if (root && (force_local || (allow_local_lang && IsLocalStorage(lang)))) root = LastTwoSegments(*root);
  return root;
}

std::string PathInfo::PathResource(Language lang, bool allow_local_lang, bool force_local) const {
  // No separator is added after the root, so a folder root must bring its own trailing slash.
  std::string path = GetRootForResource(lang, allow_local_lang, force_local).value_or("");
  if (lang != Language::None) path += LowerName(lang);
  return path + postfix;
}

std::string PathInfo::Path(Language lang, const std::string& local_root, const std::string& platform,
                           const std::string& version, bool /*allow_editor_redirect*/, bool allow_local_lang) const {
  std::string path;
  const std::optional<std::string> root = GetRoot(lang, allow_local_lang);
  // A null root and an empty one both lead to the local branch.
  if (root && !root->empty()) {
    // Root "r/", platform "AndroidBundles", version "7", English and postfix "x" give
    // "r/AndroidBundles/7/englishx".
    path = *root;
    if (!platform.empty()) path += platform + separator;
    if (!version.empty()) path += version + separator;
  } else {
    if (!local_root.empty()) path += local_root + separator;
    if (!platform.empty()) path += platform + separator;
  }
  if (lang != Language::None) path += LowerName(lang);
  return path + postfix;
}

std::string PathInfo::Path(Language lang) const {
  // The four-argument overload called here allows local languages, so a local-storage language
  // resolves under the data folder without the version.
  return Path(lang, GetPlatformFolderName(), QEVSettings::settings().global_assets_version_folder(), false);
}

std::string PathInfo::Path(Language lang, const std::string& platform, const std::string& version,
                           bool allow_editor_redirect) const {
  // The built-in data folder stands for the streaming-assets folder.
  return Path(lang, engine::Resources::dataRoot(), platform, version, allow_editor_redirect, true);
}

std::string PathInfo::GetPlatformFolderName(RuntimePlatform platform) {
  std::string name;
  switch (platform) {
    case RuntimePlatform::OSXPlayer: name = osx_standalone_unified; break;
    case RuntimePlatform::WindowsPlayer: name = windows_standalone_unified; break;
    case RuntimePlatform::IPhonePlayer: name = ios_unified; break;
    case RuntimePlatform::Android: name = android_unified; break;
    default: name = engine::ToString(platform); break;
  }
  return name + postfix_bundles;
}

std::string PathInfo::GetPlatformFolderName() { return GetPlatformFolderName(engine::Application::platform()); }

bool PathInfo::ClearOtherCachedVersions(const std::string& bundle, const std::string& version) {
  const size_t slash = bundle.rfind('/');
  const std::string name = slash == std::string::npos ? bundle : bundle.substr(slash + 1);
  return engine::AssetBundleCache::ClearOtherCachedVersions(name, version);
}

bool PathInfo::IsHttps(Language lang, bool allow_local_lang) const {
  const auto root = GetRoot(lang, allow_local_lang);
  // A null root gives false, and the comparison is case-sensitive.
  return root && root->starts_with("https://");
}

// Plain negation: a missing root or one with any other scheme counts as local.
bool PathInfo::IsLocal(Language lang, bool allow_local_lang) const { return !IsHttps(lang, allow_local_lang); }

// With no language, platform, version or local root, what remains is the resolved root followed by
// the postfix.
std::string PathInfo::ToString() const { return Path(Language::None, "", "", "", false, true); }

int32_t PathInfo::GetHashCode() const {
  // Unsigned arithmetic makes the overflow wrap, where signed overflow would be undefined.
  // Equality compares the same two fields, so equal paths hash alike.
  constexpr uint32_t kMultiplier = static_cast<uint32_t>(-1521134295);
  const auto prefixHash = static_cast<uint32_t>(std::hash<std::string>{}(prefix));
  const auto postfixHash = static_cast<uint32_t>(std::hash<std::string>{}(postfix));
  return static_cast<int32_t>(prefixHash * kMultiplier + postfixHash);
}

}  // namespace QEV
