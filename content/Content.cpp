#include "content/Content.h"

#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "engine/scenes/SceneManager.h"

namespace content {

void RegisterAll() {
  // Build index 0 is the start scene the scene loader leaves at once.
  engine::SceneManager::Register("InitScene", &scenes::BuildInitScene);
  scenes::RegisterGameScenes();
  templates::RegisterFadeScreen();
  templates::RegisterServiceMessage();
  templates::RegisterWarningPanel();
}

}  // namespace content
