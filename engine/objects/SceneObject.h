#pragma once
// A scene object: a name, a tag, an active flag, a transform and components.
// The world owns it; it belongs to one scene (or to the persistent scene once
// kept across scene loads).
#include <string>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/objects/Component.h"
#include "engine/objects/Lifecycle.h"

namespace engine {

class RectTransform;

class SceneObject final : public Object {
 public:
  SceneObject() = default;  // use Create: a bare object is in no scene
  // A new active object at the root of the scene that is being built, else of
  // the active scene.
  static SceneObject* Create(std::string name);
  // The same with a rectangle transform, for UI objects.
  static SceneObject* CreateUI(std::string name);
  // The first active object with this name in the loaded scenes.
  static SceneObject* Find(const std::string& name);

  Transform& transform() const { return *transform_; }
  // The rectangle transform of a UI object, else null.
  RectTransform* rectTransform() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    T* component = Object::New<T>(std::forward<Args>(args)...);
    Attach(component);
    return component;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& ref : components_)
      if (auto* c = CachedCast<T>(ref.get()); c && !c->destroying()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& ref : components_)
      if (auto* c = CachedCast<T>(ref.get()); c && !c->destroying()) out.push_back(c);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  const std::vector<Ref<Component>>& components() const { return components_; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and under active parents; cached until the next change of
  // any object's active flag or place in the tree.
  bool activeInHierarchy() const {
    if (activeEpoch_ != hierarchyEpoch_) RefreshActiveInHierarchy();
    return activeInHierarchy_;
  }
  void SetActive(bool active);

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layersEpoch_;
  }

  // Moves on with every change of any object's active flag or parent.
  static uint64_t hierarchyVersion() { return hierarchyEpoch_; }
  // Moves on with every change of any object's layer.
  static uint64_t layersVersion() { return layersEpoch_; }
  // Moves on whenever a component joins or leaves any object.
  static uint64_t componentsVersion() { return componentsEpoch_; }

  // The handle of the scene this object belongs to.
  int sceneHandle() const { return sceneHandle_; }
  bool destroying() const { return destroying_; }

 private:
  friend class Object;
  friend class World;
  friend class Transform;
  friend class Lifecycle;
  friend class SceneManager;
  static SceneObject* Make(std::string name, bool ui);
  // An active flag or a parent changed somewhere: every cached state is stale.
  static void HierarchyChanged() { ++hierarchyEpoch_; }
  void RefreshActiveInHierarchy() const;
  void Attach(Component* component);
  void RemoveComponent(Component* component);

  // What every frame's calls read (the transform, the active state) first.
  Transform* transform_ = nullptr;
  mutable uint64_t activeEpoch_ = 0;
  mutable bool activeInHierarchy_ = false;
  bool activeSelf_ = true;
  bool destroying_ = false;
  std::vector<Ref<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int sceneHandle_ = 0;
  // A root's place in its scene's list of roots (SceneManager keeps it).
  size_t rootSlot_ = 0;
  static inline uint64_t hierarchyEpoch_ = 1;
  static inline uint64_t layersEpoch_ = 1;
  static inline uint64_t componentsEpoch_ = 1;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine

#include "engine/objects/Transform.h"

namespace engine {
template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (int i = 0; i < transform_->childCount(); ++i)
    if (T* found = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}
}  // namespace engine
