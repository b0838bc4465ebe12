/*
 * On a click, settles on a scene name and hands it to the base loader, which takes names, so
 * safeTarget needs no matching Scenes value.
 */
#include "game/world/GoToSceneButton.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/world/SceneLoader.h"

namespace QEV {

void GoToSceneButton::Click(const engine::PointerEventData*) {
  if (resetGameMode) AnalyticsManager::game_mode = 0;
  // A non-empty safeTarget wins even when target is set.
  const std::string name = safeTarget.empty() ? SceneManagement::SceneLoader::ToSceneName(target) : safeTarget;
  SceneManagement::SceneLoaderBase::SwitchToScene(name, TransitionMethod::Default, -1, engine::LoadSceneMode::Single);
}

}  // namespace QEV
