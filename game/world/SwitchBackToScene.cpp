/*
 * Ties a key handler to the component's enabled time and sends both the key and the button through
 * Action.
 */
#include "game/world/SwitchBackToScene.h"

#include "framework/ui/KeyListener.h"
#include "game/world/SceneLoader.h"

namespace QEV {

void SwitchBackToScene::OnEnable() {
  KeyListener::AddKey(engine::KeyCode::Escape, {this, &SwitchBackToScene::ProcessKey});
}

// Removal names the same object and method as OnEnable, so that it finds that very handler.
void SwitchBackToScene::OnDisable() { KeyListener::OnKeyPressed.Remove({this, &SwitchBackToScene::ProcessKey}); }

void SwitchBackToScene::ProcessKey(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape) Action();
}

void SwitchBackToScene::Action() {
  SceneManagement::SceneLoader::SwitchToScene(target_scene, TransitionMethod::Default, -1,
                                              engine::LoadSceneMode::Single);
}

}  // namespace QEV
