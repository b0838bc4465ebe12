/*
 * In the frame the key goes down, the active scene is loaded by its build index in single mode.
 */
#include "game/pieces/ReloadSceneOnKeyDown.h"

#include "engine/input/Input.h"
#include "engine/scenes/SceneManager.h"

namespace QEV {

void ReloadSceneOnKeyDown::Update() {
  if (!engine::Input::GetKeyDown(reloadKey)) return;
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex(), engine::LoadSceneMode::Single);
}

}  // namespace QEV
