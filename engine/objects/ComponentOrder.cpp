#include "engine/objects/ComponentOrder.h"

#include <algorithm>

#include "engine/objects/SceneObject.h"

namespace engine {
namespace {

struct Cache {
  using List = ComponentOrder::List;
  List creation;  // every registered component, creation order
  struct Ordered {
    int order;  // the execution order when placed; an order change sorts anew
    Ref<Component> ref;
  };
  std::vector<Ordered> sorted;  // by execution order, then creation
  std::shared_ptr<ComponentOrder::Snapshot> runnable = std::make_shared<ComponentOrder::Snapshot>();
  bool orderStale = true;
  bool runnableStale = true;
  // Components added, and times dead ones left `creation`, ever: a typed
  // list finds its new components at the end of `creation` until the next
  // compaction.
  uint64_t adds = 0;
  uint64_t compactions = 0;
};

Cache& cache() {
  static Cache* instance = new Cache();  // component destructors may run after static destruction
  return *instance;
}

void CompactCreation(Cache& c) {
  std::erase_if(c.creation, [](const Ref<Component>& r) { return !r; });
  ++c.compactions;
}

void RebuildOrder(Cache& c) {
  CompactCreation(c);
  c.sorted.clear();
  for (auto& ref : c.creation) c.sorted.push_back({ref->executionOrder(), ref});
  std::stable_sort(c.sorted.begin(), c.sorted.end(),
                   [](const Cache::Ordered& a, const Cache::Ordered& b) { return a.order < b.order; });
  c.orderStale = false;
}

}  // namespace

void ComponentOrder::Add(Component* component) {
  Cache& c = cache();
  c.creation.emplace_back(component);
  ++c.adds;
  if (!c.orderStale) {
    // After every component of the same order: where a stable sort puts the newest.
    const int order = component->executionOrder();
    auto at = std::upper_bound(c.sorted.begin(), c.sorted.end(), order,
                               [](int o, const Cache::Ordered& entry) { return o < entry.order; });
    c.sorted.insert(at, {order, Ref<Component>(component)});
  }
  MarkRunnableStale();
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
  if (!c.runnableStale && !cache_phasesStale_) return c.runnable;
  if (c.orderStale) {
    RebuildOrder(c);
  } else {
    // Destroyed components leave here instead of forcing a new sort.
    std::erase_if(c.sorted, [](const Cache::Ordered& entry) { return !entry.ref; });
    if (c.creation.size() > 2 * c.sorted.size() + 64) CompactCreation(c);
  }
  // A phase still walking the old snapshot keeps it; otherwise its storage is reused.
  if (c.runnable.use_count() > 1) c.runnable = std::make_shared<Snapshot>();
  Snapshot& s = *c.runnable;
  for (auto* list : {&s.entries, &s.toStart, &s.fixedUpdate, &s.update, &s.lateUpdate}) list->clear();
  for (auto& [order, ref] : c.sorted) {
    Component* component = ref.get();
    if (!component || !IsRunnable(*component)) continue;
    const Entry entry{component, ref};
    s.entries.push_back(entry);
    if (!component->started()) s.toStart.push_back(entry);
    const uint8_t unused = component->unusedPhases_;
    if (!(unused & Component::kFixedUpdatePhase)) s.fixedUpdate.push_back(entry);
    if (!(unused & Component::kUpdatePhase)) s.update.push_back(entry);
    if (!(unused & Component::kLateUpdatePhase)) s.lateUpdate.push_back(entry);
  }
  s.version = version_;
  c.runnableStale = false;
  cache_phasesStale_ = false;
  return c.runnable;
}

void ComponentOrder::StartsDone(const Snapshot& snapshot) {
  Cache& c = cache();
  if (&snapshot == c.runnable.get()) c.runnable->toStart.clear();
}

std::vector<Component*> ComponentOrder::All() {
  std::vector<Component*> out;
  for (auto& ref : cache().creation)
    if (Component* component = ref.get()) out.push_back(component);
  return out;
}

void ComponentOrder::Refresh(TypedList& list, void* (*cast)(Component*)) {
  Cache& c = cache();
  size_t from = 0;
  if (list.seenCompactions != c.compactions) {
    list.entries.clear();
    list.seenCompactions = c.compactions;
  } else {
    from = c.creation.size() - static_cast<size_t>(c.adds - list.seenAdds);
  }
  for (size_t i = from; i < c.creation.size(); ++i)
    if (Component* component = c.creation[i].get())
      if (void* typed = cast(component)) list.entries.push_back({c.creation[i], typed});
  list.seenAdds = c.adds;
}

}  // namespace engine
