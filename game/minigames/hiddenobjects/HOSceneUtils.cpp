/*
 * Helpers for building templates asleep and for finding things in the loaded scenes.
 * InstantiateInactive is the first half of a copy: its caller fills in the data and then activates
 * the root.
 */
#include "game/minigames/hiddenobjects/HOSceneUtils.h"

#include "engine/core/Log.h"
#include "engine/objects/Lifecycle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"

namespace QEV {

engine::SceneObject* InstantiateInactive(const std::string& path, engine::Transform* parent, const char* who) {
  const engine::Template* found = engine::Resources::LoadTemplate(path);
  if (!found) {
    engine::Log::Error(std::string(who) + ": no template \"" + path + "\"");
    return nullptr;
  }
  engine::Template inactive = *found;
  // Changed on a local copy, so the registered template keeps its own active flag for other users.
  inactive.active = false;
  return engine::Resources::Instantiate(inactive, parent);
}

engine::Vector3 WorldPositionOnScreen(engine::Transform& transform) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform);
  // Only a canvas on the topmost object counts; a UI object whose root has none is treated like a
  // world object.
  const engine::Canvas* canvas = rect ? transform.root()->gameObject().GetComponent<engine::Canvas>() : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  if (!canvas || canvas->renderMode() == engine::RenderMode::WorldSpace || !camera) return transform.position();
  const engine::Rect r = rect->worldRect();
  // The rectangle is in screen pixels here: x 100, y 40, width 60 and height 20 give the screen
  // point (130, 50).
  engine::Vector3 world = camera->ScreenToWorldPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
  world.z = 0;
  return world;
}

engine::SceneObject* FindWithTag(const std::string& tag) {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (engine::SceneObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
      for (auto& object : engine::Lifecycle::Subtree(*root))
        if (object && object->CompareTag(tag) && object->activeInHierarchy() && !object->destroying())
          return object.get();
  return nullptr;
}

}  // namespace QEV
