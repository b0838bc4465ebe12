/*
 * Keeps one settings record for the whole process. The first read parses the resource over a
 * default-built record, and later reads return a reference to the same object. Init reloads it on
 * each call and then hands the start-up flag to AwakeStatic.
 */
#include "framework/settings/QEVSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/EditorHolders.h"
#include "foundation/utils/Utils.h"
#include "framework/settings/LinkerRecords.h"

namespace QEV {
namespace {

std::optional<Linker::ProjectSettingsContainer>& Container() {
  static std::optional<Linker::ProjectSettingsContainer> container;
  return container;
}

Linker::ProjectSettingsContainer Load() {
  Linker::ProjectSettingsContainer record;
  const auto text = engine::Resources::LoadText("ProjectSettings");
  // Without the resource the game runs on the defaults; that is not an error.
  if (!text) return Utils::CreateScriptableAsset<Linker::ProjectSettingsContainer>("Assets/Resources/ProjectSettings.asset");
  try {
    nlohmann::json::parse(*text).get_to(static_cast<QEVSettingsData&>(record));
  } catch (const std::exception& e) {
    Utils::LogException(e, "QEVSettings: ProjectSettings is malformed, the defaults are used.");
    // from_json writes straight into the record, so a bad tenth field would leave nine loaded
    // values mixed with defaults. The reset drops them.
    record = {};
  }
  return record;
}

}  // namespace

const QEVSettingsData& QEVSettings::settings() {
  // Goes through Init, not Load alone, so that a first read also sets AwakeStatic::enabled.
  if (!Container()) Init();
  return *Container();
}

void QEVSettings::Init() {
  Container() = Load();
  AwakeStatic::enabled = Container()->static_awake_initialization;
}

bool QEVSettings::AllowedAssetBundles() {
  // Without an editor settings object the answer in the editor is false, whatever the project
  // record says.
  if (engine::Application::isEditor())
    return EditorQEVSettings::settings && EditorQEVSettings::settings->allow_asset_bundles_in_editor;
  return settings().asset_bundle_storage_enabled;
}

}  // namespace QEV
