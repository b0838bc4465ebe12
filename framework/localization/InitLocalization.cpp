/*
 * Hooks the localization into the engine's start-up: the registration at namespace scope gets Init
 * run once the scene is loaded, with no explicit call here.
 */
#include "framework/localization/InitLocalization.h"

#include <memory>

#include "engine/platform/Startup.h"
#include "foundation/core/AwakeStatic.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"

namespace QEV {

void InitLocalization::Init() {
  AwakeStatic::Done<InitLocalization>();
  // None requests no particular language.
  LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
}

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "InitLocalization", &InitLocalization::Init);

}  // namespace QEV
