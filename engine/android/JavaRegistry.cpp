/*
 * Maps class names to shared definitions in one process-wide table. The table's mutex covers only
 * the map; each definition guards its own members. The current activity is kept as a static field
 * of the player class, not in the table.
 */
#include "engine/android/JavaRegistry.h"

#include <map>
#include <mutex>

namespace engine::android {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<ClassDefinition>> classes;
};

Registry& State() {
  static Registry registry;
  return registry;
}

}  // namespace

std::shared_ptr<ClassDefinition> JavaRegistry::Register(const std::string& name) {
  auto definition = std::make_shared<ClassDefinition>(name);
  Registry& registry = State();
  std::lock_guard lock(registry.mutex);
  // Replaces only the table's entry: handles that already hold the old definition go on using it.
  registry.classes[name] = definition;
  return definition;
}

std::shared_ptr<ClassDefinition> JavaRegistry::Find(const std::string& name) {
  Registry& registry = State();
  std::lock_guard lock(registry.mutex);
  auto it = registry.classes.find(name);
  return it == registry.classes.end() ? nullptr : it->second;
}

void JavaRegistry::SetCurrentActivity(ObjectRef activity) {
  std::shared_ptr<ClassDefinition> player;
  {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    auto& slot = registry.classes[kPlayerClass];
    // An existing player class is kept, so members added to it earlier survive a change of
    // activity.
    if (!slot) slot = std::make_shared<ClassDefinition>(kPlayerClass);
    player = slot;
  }
  // Set after the table's lock is released, so the table's and the class's mutexes are never held
  // together here.
  player->SetStaticField("currentActivity", Value(std::move(activity)));
}

ObjectRef JavaRegistry::currentActivity() {
  std::shared_ptr<ClassDefinition> player = Find(kPlayerClass);
  if (!player) return nullptr;
  try {
    // A field holding null gives a null pointer without throwing; a missing field or one of
    // another type throws and ends in the handler.
    return player->StaticField("currentActivity").As<ObjectRef>();
  } catch (const BridgeException&) {
    return nullptr;  // a player class without an activity
  }
}

}  // namespace engine::android
