#pragma once
// The components that take part in the frame's phases, in execution order,
// kept between frames instead of being gathered and sorted in every phase.
// Whatever changes who runs or in which order marks the list stale: adding a
// component, enabling or disabling it, (de)activating or re-parenting an
// object, changing an execution order, destroying. The next phase rebuilds it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class ComponentOrder {
 public:
  using List = std::vector<Ref<Component>>;
  struct Entry {
    Component* component;
    Ref<Component> ref;
  };
  // The runnable components at one moment, and the change count then:
  // all of them, those not started yet, and for each frame phase those whose
  // class has a call for it (a class without one is found out the first time
  // it is called, and left out from the next list on).
  struct Snapshot {
    std::vector<Entry> entries;
    std::vector<Entry> toStart, fixedUpdate, update, lateUpdate;
    uint64_t version = 0;
  };

  // A new component, after every earlier one of its execution order.
  static void Add(Component* component);
  // An execution order changed: the next phase sorts again.
  static void MarkOrderStale();
  // The set of runnable components may have changed.
  static void MarkRunnableStale();
  // A component has no call for a phase: the phase lists are made again.
  static void MarkPhasesStale() { cache_phasesStale_ = true; }
  // The start phase of the snapshot has run: nobody in it waits to start.
  static void StartsDone(const Snapshot& snapshot);

  // The components that are awake, enabled, active in the hierarchy and not
  // being destroyed, in execution order (equal orders in creation order). A
  // phase keeps its snapshot: changes made during the phase build a new list.
  static std::shared_ptr<const Snapshot> Runnable();
  // Nothing that could stop a component from running (or end it) happened
  // since the snapshot was taken: its entries need no checks.
  static bool Unchanged(const Snapshot& snapshot) { return snapshot.version == version_; }
  // The count of those changes, for other caches keyed on them.
  static uint64_t version() { return version_; }
  // Every live component in creation order.
  static std::vector<Component*> All();
  // Every live component that is a T, in creation order. Each type keeps its
  // own list and only tests the components added since it last looked, so
  // the per-frame look-ups (cameras, canvases, buttons) skip the rest.
  template <class T>
  static std::vector<T*> AllOf();
  // The same without the copy: fn(T*) for each, in creation order. For
  // read-only scans of every frame; fn must not add or remove components.
  template <class T, class Fn>
  static void ForEachOf(Fn&& fn);

  // Whether a component may take part in a phase right now.
  static bool IsRunnable(const Component& component);

 private:
  struct TypedList {
    struct Entry {
      Ref<Component> ref;
      void* typed;  // the component as a T
    };
    std::vector<Entry> entries;
    uint64_t seenAdds = 0;
    uint64_t seenCompactions = 0;
  };
  // Brings the list up to date; `cast` gives a component as a T, or null.
  static void Refresh(TypedList& list, void* (*cast)(Component*));
  template <class T>
  static const TypedList& ListOf();

  static inline uint64_t version_ = 1;
  static inline bool cache_phasesStale_ = false;
};

template <class T>
const ComponentOrder::TypedList& ComponentOrder::ListOf() {
  static TypedList list;
  Refresh(list, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
  return list;
}

template <class T, class Fn>
void ComponentOrder::ForEachOf(Fn&& fn) {
  for (const TypedList::Entry& entry : ListOf<T>().entries)
    if (entry.ref.get()) fn(static_cast<T*>(entry.typed));
}

template <class T>
std::vector<T*> ComponentOrder::AllOf() {
  const TypedList& list = ListOf<T>();
  std::vector<T*> out;
  out.reserve(list.entries.size());
  for (const TypedList::Entry& entry : list.entries)
    if (entry.ref.get()) out.push_back(static_cast<T*>(entry.typed));
  return out;
}

}  // namespace engine
