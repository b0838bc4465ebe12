/*
 * Passes button clicks on to the pause manager as user requests.
 */
#include "framework/ui/PauseButtons.h"

#include "framework/ui/PauseManager.h"

namespace QEV {

void PauseButton::OnButtonClick() { PauseManager::SetPause(pause); }

void PauseToggleButton::OnButtonClick() { PauseManager::TogglePause(); }

}  // namespace QEV
