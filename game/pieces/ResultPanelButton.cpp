#include "game/pieces/ResultPanelButton.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"

namespace QEV {

void ResultPanelButton::OnButtonClick() {
  if (!panel) return engine::Log::Error("ResultPanelButton: no panel for " + gameObject().name());
  panel->LoadScene(scene);
}

}  // namespace QEV
