#pragma once
// A two-part resource or download path (prefix, postfix). The prefix "main"
// makes the path shared: its root is the settings' global bundle storage
// path. Any other prefix is the root itself; an empty one means no root.
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "framework/settings/Language.h"

namespace QEV {

class PathInfo {
 public:
  static constexpr const char* postfix_bundles = "Bundles";
  static constexpr const char* osx_standalone_unified = "StandaloneOSX";
  static constexpr const char* windows_standalone_unified = "StandaloneWindows";
  static constexpr const char* android_unified = "Android";
  static constexpr const char* ios_unified = "iOS";
  static constexpr const char* separator = "/";
  static constexpr const char* main_project_folder = "main";
  static constexpr uint32_t without_version_folder = 4294967295u;

  std::string prefix;
  std::string postfix;

  PathInfo() = default;
  PathInfo(std::string prefix_, std::string postfix_) : prefix(std::move(prefix_)), postfix(std::move(postfix_)) {}
  // "" as prefix when unique, else "main". Only a real bool selects this form
  // (a text would convert to bool).
  template <std::same_as<bool> Bool>
  PathInfo(std::string postfix_, Bool unique)
      : prefix(unique ? "" : main_project_folder), postfix(std::move(postfix_)) {}

  bool IsUnique() const { return prefix != main_project_folder; }
  void SetUnique(bool unique) { prefix = unique ? "" : main_project_folder; }

  // Null when local languages are allowed and `lang` is a local-storage
  // language; else the global bundle storage path for "main"; else the prefix.
  std::optional<std::string> GetRoot(Language lang, bool allow_local_lang) const;
  // The root for a built-in resource: cut to its last two segments when
  // `force_local`, or when local languages are allowed and `lang` is local.
  std::optional<std::string> GetRootForResource(Language lang, bool allow_local_lang, bool force_local) const;
  // Root, lower-case language name (unless None), postfix:
  // "LanguageText/Textrussian" for the default text path.
  std::string PathResource(Language lang, bool allow_local_lang, bool force_local) const;

  // A root gives root + platform + "/" + version + "/" (empty parts left
  // out); no root gives local_root + "/" + platform + "/" and no version.
  // Then the lower-case language name (unless None) and the postfix.
  // `allow_editor_redirect` has no effect.
  std::string Path(Language lang, const std::string& local_root, const std::string& platform,
                   const std::string& version, bool allow_editor_redirect, bool allow_local_lang) const;
  // With the built-in data folder as local root, this platform's folder and
  // the settings' global assets version folder.
  std::string Path(Language lang) const;
  std::string Path(Language lang, const std::string& platform, const std::string& version,
                   bool allow_editor_redirect) const;

  // "StandaloneOSX", "StandaloneWindows", "iOS", "Android" or the platform's
  // name, followed by "Bundles".
  static std::string GetPlatformFolderName(engine::RuntimePlatform platform);
  static std::string GetPlatformFolderName();

  // Drops every cached version of the bundle named by the file-name part of
  // `bundle` (after its last "/") other than `version`. False for a name or
  // version that is not a plain name (logged) or a failed deletion.
  static bool ClearOtherCachedVersions(const std::string& bundle, const std::string& version);

  bool IsHttps(Language lang, bool allow_local_lang) const;
  bool IsLocal(Language lang, bool allow_local_lang) const;
  std::string ToString() const;

  bool operator==(const PathInfo& other) const { return prefix == other.prefix && postfix == other.postfix; }
  // Combines the string hashes of prefix and postfix (wrapping 32-bit).
  int32_t GetHashCode() const;
};

}  // namespace QEV

template <>
struct std::hash<QEV::PathInfo> {
  size_t operator()(const QEV::PathInfo& path) const { return static_cast<size_t>(path.GetHashCode()); }
};
