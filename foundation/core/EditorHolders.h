#pragma once
// Editor-side settings holders. A device build carries the record with its
// defaults but never assigns it, and editor preferences give their defaults.
#include <optional>
#include <string>

namespace QEV {

struct EditorQEVSettingsData {
  virtual ~EditorQEVSettingsData() = default;
  bool always_local_url_in_editor = true;
  bool project_visualisation = true;
  bool check_version_vantor = true;
  bool allow_asset_bundles_in_editor = true;
  std::string path_buffer_bundles = "Assets/BundlesStorage/CompiledBundles";
  std::string path_reses_assetbundles = "Assets/BundlesStorage/BundleResources";
  std::string name_multilanguage_sounds_folder = "MultiLanguage";
  std::string name_nonlanguage_sounds_folder = "NonLanguage";
  std::string cis_application_name;
  std::string path_game_folder = "Assets/Game";
  int target_editor_platform = 0;
  std::optional<std::string> android_keystore_path;
  // The keystore passwords are editor secrets: they never ship in the runtime
  // record (the build tools read them from their own settings).
};

class EditorQEVSettings {
 public:
  static inline EditorQEVSettingsData* settings = nullptr;
};

class GetEditorPrefs {
 public:
  static bool Bool(const std::string&, bool defValue) { return defValue; }
  static int Int(const std::string&, int defValue) { return defValue; }
};

}  // namespace QEV
