/*
 * Logs an error naming the object, the active scene and the stored comment, then deactivates the
 * object, all on its first start.
 */
#include "framework/ui/components/ObsoletedObjectComponent.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/scenes/SceneManager.h"

namespace QEV {

void ObsoletedObjectComponent::Start() {
  engine::Log::Error("Game object " + gameObject().name() + " on scene " +
                     engine::SceneManager::GetActiveScene().name() + " are obsoleted: " + comment);
  gameObject().SetActive(false);
}

}  // namespace QEV
