#include "engine/objects/ComponentOrder.h"

#include <algorithm>

#include "engine/objects/SceneObject.h"

namespace engine {
namespace {

struct Cache {
  using List = ComponentOrder::List;
  List creation;  // every registered component, creation order
  List sorted;    // the live ones by execution order, rebuilt when stale
  std::shared_ptr<ComponentOrder::Snapshot> runnable = std::make_shared<ComponentOrder::Snapshot>();
  bool orderStale = true;
  bool runnableStale = true;
};

Cache& cache() {
  static Cache* instance = new Cache();  // component destructors may run after static destruction
  return *instance;
}

void RebuildOrder(Cache& c) {
  std::erase_if(c.creation, [](const Ref<Component>& r) { return !r; });
  std::vector<Component*> live;
  live.reserve(c.creation.size());
  for (auto& ref : c.creation) live.push_back(ref.get());
  std::stable_sort(live.begin(), live.end(),
                   [](const Component* a, const Component* b) { return a->executionOrder() < b->executionOrder(); });
  c.sorted.assign(live.begin(), live.end());
  c.orderStale = false;
}

}  // namespace

void ComponentOrder::Add(Component* component) {
  cache().creation.emplace_back(component);
  MarkOrderStale();
}

void ComponentOrder::MarkOrderStale() {
  cache().orderStale = true;
  MarkRunnableStale();
}

void ComponentOrder::MarkRunnableStale() {
  cache().runnableStale = true;
  ++version_;
}

bool ComponentOrder::IsRunnable(const Component& c) {
  return !c.destroying() && c.awoken() && c.enabled() && c.gameObject().activeInHierarchy();
}

std::shared_ptr<const ComponentOrder::Snapshot> ComponentOrder::Runnable() {
  Cache& c = cache();
  if (!c.runnableStale) return c.runnable;
  if (c.orderStale) RebuildOrder(c);
  // A phase still walking the old snapshot keeps it; otherwise its storage is reused.
  if (c.runnable.use_count() > 1) c.runnable = std::make_shared<Snapshot>();
  auto& entries = c.runnable->entries;
  entries.clear();
  for (auto& ref : c.sorted)
    if (Component* component = ref.get(); component && IsRunnable(*component)) entries.push_back({component, ref});
  c.runnable->version = version_;
  c.runnableStale = false;
  return c.runnable;
}

std::vector<Component*> ComponentOrder::All() {
  std::vector<Component*> out;
  for (auto& ref : cache().creation)
    if (Component* component = ref.get()) out.push_back(component);
  return out;
}

}  // namespace engine
