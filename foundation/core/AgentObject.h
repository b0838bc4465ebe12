#pragma once
// The base of on-demand singleton components ("agents"): one live agent per
// type, made on first request on the service object or from a template of the
// built-in resources. A second component of the same type removes itself.
#include <atomic>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/objects/World.h"
#include "foundation/core/ServiceContainer.h"

namespace QEV {

template <class T>
class AgentObject : public engine::Component {
 public:
  // The live agent of type T (a dead handle once it is destroyed).
  static inline engine::Ref<T> agent;

  // Whether an agent is registered, safe to ask from any thread.
  static bool HasAgent() { return registered_.load(std::memory_order_acquire); }

  // Adds a T to the service object when there is no agent.
  static void CheckAgent() {
    if (!agent) ServiceContainer::AddComponent<T>();
  }
  // Makes the agent from the template at `path` under the service object.
  static bool CheckAgent(const std::string& path) { return FromTemplate(path, false, false); }
  // The same under the service canvas; `first` puts it beneath later UI.
  static bool CheckUIAgent(const std::string& path, bool first = false) { return FromTemplate(path, true, first); }

  // Destroys an engine object after `delay` seconds, but never the service object.
  static void Destroy(engine::Object* object, float delay = 0) {
    if (!object) return;
    if (ServiceContainer::container && object == ServiceContainer::container.get()) {
      engine::Log::Error("It is impossible to destroy a service container!");
      return;
    }
    engine::World::Destroy(object, delay);
  }

  // True for the registered agent, false for a duplicate that removes itself.
  bool isAgent() const { return agent.get() == static_cast<const T*>(this); }

 protected:
  void Awake() override {
    if (agent) {
      engine::World::Destroy(this);  // the component only, not its object
      return;
    }
    agent = engine::Ref<T>(static_cast<T*>(this));
    registered_.store(true, std::memory_order_release);
  }
  // Hands the agent role to `next`, or leaves no agent, for agents that take
  // turns (a newer panel over an older one that stays on screen).
  static void SetAgent(T* next) {
    agent = next ? engine::Ref<T>(next) : engine::Ref<T>();
    registered_.store(next != nullptr, std::memory_order_release);
  }
  void OnDestroy() override {
    if (isAgent()) {
      agent.reset();
      registered_.store(false, std::memory_order_release);
    }
  }

 private:
  static bool FromTemplate(const std::string& path, bool ui, bool first) {
    if (agent) return true;
    const engine::Template* templ = engine::Resources::LoadTemplate(path);
    if (!templ) {
      engine::Log::Warning(engine::FullTypeName<T>() + ": no template was found at the path \"" + path + "\"");
      return false;
    }
    engine::SceneObject* instance =
        ui ? ServiceContainer::InstantiateUI(*templ, first) : ServiceContainer::Instantiate(*templ);
    // A template without the agent's component would leave no agent behind.
    if (!instance || !instance->template GetComponentInChildren<T>(true)) {
      engine::Log::Error(engine::FullTypeName<T>() + ": the template at the path \"" + path + "\" has no " +
                         engine::FullTypeName<T>() + " component");
      if (instance) engine::World::DestroyImmediate(instance);
      return false;
    }
    return true;
  }

  static inline std::atomic<bool> registered_{false};
};

}  // namespace QEV
