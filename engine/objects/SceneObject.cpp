/*
 * Builds objects with their transform in place, finds them by name, and keeps their active state
 * and component list. Changes to the tree or the list raise a static epoch that cached readers
 * compare against, so nothing is pushed to other objects. Epochs and the runnable list are marked
 * before Lifecycle is called, because the callbacks it runs may read the new state at once.
 */
#include "engine/objects/SceneObject.h"

#include "engine/objects/ComponentOrder.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"

namespace engine {

SceneObject* SceneObject::Make(std::string name, bool ui) {
  SceneObject* object = Object::New<SceneObject>();
  object->SetName(std::move(name));
  Transform* transform = ui ? static_cast<Transform*>(Object::New<RectTransform>()) : Object::New<Transform>();
  object->transform_ = transform;
  transform->owner_ = object;
  object->components_.emplace_back(transform);
  World::Register(transform);
  object->sceneHandle_ = SceneManager::CreationSceneHandle();
  SceneManager::AddRoot(object->sceneHandle_, object);
  Lifecycle::Activate(*transform);
  return object;
}

SceneObject* SceneObject::Create(std::string name) { return Make(std::move(name), false); }
SceneObject* SceneObject::CreateUI(std::string name) { return Make(std::move(name), true); }

SceneObject* SceneObject::Find(const std::string& name) {
  auto search = [&name](Scene scene) -> SceneObject* {
    for (SceneObject* root : scene.GetRootGameObjects())
      for (auto& object : Lifecycle::Subtree(*root))
        if (object && object->name() == name && object->activeInHierarchy() && !object->destroying_)
          return object.get();
    return nullptr;
  };
  // Loaded scenes are searched in index order before the persistent one, so a name present in both
  // gives the loaded scene's object.
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    if (auto* found = search(SceneManager::GetSceneAt(i))) return found;
  return search(SceneManager::persistentScene());
}

RectTransform* SceneObject::rectTransform() const { return CachedCast<RectTransform>(transform_); }

void SceneObject::RefreshActiveInHierarchy() const {
  // Asking the parent climbs the tree and refreshes each stale ancestor on the way, so a sibling
  // asked next stops at the parent.
  const Transform* parent = transform_->parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
  activeEpoch_ = hierarchyEpoch_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  HierarchyChanged();
  ComponentOrder::MarkRunnableStale();
  Lifecycle::Refresh(*this);
}

void SceneObject::Attach(Component* component) {
  component->owner_ = this;
  components_.emplace_back(component);
  ++componentsEpoch_;
  World::Register(component);
  Lifecycle::Activate(*component);
}

void SceneObject::RemoveComponent(Component* component) {
  // Refs that have already gone dead are swept out along with the given component.
  std::erase_if(components_, [component](const Ref<Component>& r) { return !r || r.get() == component; });
  ++componentsEpoch_;
}

}  // namespace engine
