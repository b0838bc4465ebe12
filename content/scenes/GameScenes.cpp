/*
 * Keeps a table from scene name to builder and passes the game's scenes to the scene manager.
 * SceneBuilder objects fill the table, so RegisterGameScenes must run after they are constructed;
 * a name without a builder gets a single empty object.
 */
#include <map>
#include <string>

#include "content/scenes/SceneMenus.h"
#include "content/scenes/Scenes.h"
#include "engine/objects/SceneObject.h"
#include "engine/scenes/SceneManager.h"
#include "framework/scenes/Scenes.h"

namespace content::scenes {
namespace {

std::map<std::string, std::function<void()>>& Builders() {
  // A local static is created on first use, so SceneBuilder constants in other files can fill it
  // whatever their initialisation order.
  static std::map<std::string, std::function<void()>> builders;
  return builders;
}

void BuildPlaceholder(const std::string& name) { engine::SceneObject::Create(name); }

}  // namespace

SceneBuilder::SceneBuilder(const std::string& scene, std::function<void()> build) {
  // A second builder under the same name replaces the first.
  Builders()[scene] = std::move(build);
}

void RegisterGameScenes() {
  for (const auto& entry : QEV::EnumNames<QEV::Scenes>::names) {
    if (entry.value == QEV::Scenes::None) continue;
    const std::string name(entry.name);
    auto own = Builders().find(name);
    if (own != Builders().end())
      engine::SceneManager::Register(name, [build = own->second, name] {
        build();
        AddSceneMenus(name);
      });
    else
      engine::SceneManager::Register(name, [name] { BuildPlaceholder(name); });
  }
}

}  // namespace content::scenes
