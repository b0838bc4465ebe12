#include <string>

#include "content/scenes/Scenes.h"
#include "engine/objects/SceneObject.h"
#include "engine/scenes/SceneManager.h"
#include "framework/scenes/Scenes.h"

namespace content::scenes {
namespace {

void BuildPlaceholder(const std::string& name) { engine::SceneObject::Create(name); }

}  // namespace

void RegisterGameScenes() {
  for (const auto& entry : QEV::EnumNames<QEV::Scenes>::names) {
    if (entry.value == QEV::Scenes::None) continue;
    const std::string name(entry.name);
    engine::SceneManager::Register(name, [name] { BuildPlaceholder(name); });
  }
}

}  // namespace content::scenes
