#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Enabled event systems in the order they were enabled.
std::vector<Ref<EventSystem>>& enabledSystems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

}  // namespace

EventSystem* EventSystem::current() {
  auto& systems = enabledSystems();
  std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s; });
  return systems.empty() ? nullptr : systems.front().get();
}

void EventSystem::OnEnable() { enabledSystems().emplace_back(this); }

void EventSystem::OnDisable() {
  std::erase(enabledSystems(), Ref<EventSystem>(this));
}

}  // namespace engine
