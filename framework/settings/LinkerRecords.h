#pragma once
// Game-side record types that the engine project's settings assets are made
// of, and the empty inspector hint that the game-side components carry.
#include "foundation/core/EditorHolders.h"
#include "framework/settings/QEVSettingsData.h"

namespace QEV::Linker {

// An editor-inspector hint; no data.
struct LinkerWarning {};

struct ProjectSettingsContainer : QEVSettingsData {};

struct EditorQEVSettingsData : QEV::EditorQEVSettingsData {};

}  // namespace QEV::Linker
