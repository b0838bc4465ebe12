/*
 * The flag picks one of two routes: the scene loader's switch needs no panel, while the direct
 * load goes through the panel and only logs an error without one.
 */
#include "game/pieces/ResultPanelButton.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace QEV {

void ResultPanelButton::OnButtonClick() {
  if (throughSceneLoader) {
    SceneManagement::SceneLoaderBase::SwitchToScene(scene, TransitionMethod::Default, -1, engine::LoadSceneMode::Single);
    return;
  }
  if (!panel) return engine::Log::Error("ResultPanelButton: no panel for " + gameObject().name());
  panel->LoadScene(scene);
}

}  // namespace QEV
