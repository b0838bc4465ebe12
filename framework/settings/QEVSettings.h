#pragma once
// The project settings, loaded once from the built-in resource
// "ProjectSettings" (defaults when it is missing or malformed). Loading also
// sets the start-up gate from `static_awake_initialization`.
#include "framework/settings/QEVSettingsData.h"

namespace QEV {

class QEVSettings {
 public:
  QEVSettings() = delete;

  // The record; the first call loads it.
  static const QEVSettingsData& settings();
  // Loads the record and copies `static_awake_initialization` into
  // AwakeStatic::enabled. A malformed resource is logged and the defaults are used.
  static void Init();
  // In the editor: whether the editor settings allow asset bundles there;
  // elsewhere `asset_bundle_storage_enabled`.
  static bool AllowedAssetBundles();

  // Set by the developer panel's "Unlock progress"; nothing else reads it.
  static inline bool isUnlockedProgress = false;
};

}  // namespace QEV
