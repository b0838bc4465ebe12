/*
 * Drives the frame and carries out destruction. Component phases walk a snapshot of the runnable
 * components, so a callback may disable or destroy others during the walk. Destroy queues an
 * object with its due time, and Step passes those that are due to DestroyImmediate, which runs the
 * callbacks, unlinks the object and releases it. Hooks and the destruction queue share one state
 * that callbacks may change while it is in use, so both are walked through a separate copy or
 * pointer.
 */
#include "engine/objects/World.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/ComponentOrder.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scenes/SceneManager.h"

namespace engine {
namespace {

struct PendingDestroy {
  Ref<Object> object;
  float due = 0;
};

using HookList = std::vector<std::function<void()>>;

struct State {
  std::vector<PendingDestroy> pendingDestroy;
  // Keyed by ids that only count up, so walking the map gives the hooks in the order they were
  // added.
  std::map<int, std::pair<World::Hook, std::function<void()>>> hooks;
  // Each kind's hooks in the order they were added, made again after hooks
  // come or go; a run keeps the list it began with.
  std::array<std::shared_ptr<const HookList>, 4> lists;
  int nextHook = 1;
  bool inFrame = false;
};

State& state() {
  static State s;
  return s;
}

void RunHooks(World::Hook hook) {
  auto& list = state().lists[static_cast<size_t>(hook)];
  if (!list) {
    auto made = std::make_shared<HookList>();
    for (auto& [id, entry] : state().hooks)
      if (entry.first == hook) made->push_back(entry.second);
    list = std::move(made);
  }
  // A hook that adds or removes hooks of this kind resets the shared list; this second pointer
  // keeps the functions alive until the run ends. A hook removed during the run may thus still be
  // called once more.
  const std::shared_ptr<const HookList> due = list;
  for (auto& fn : *due) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

// Calls `call` on each component of one of a snapshot's lists that may still
// run (an earlier call may have disabled or destroyed it).
template <class Call>
void ForEach(const ComponentOrder::Snapshot& snapshot, const std::vector<ComponentOrder::Entry>& entries,
             bool needStarted, Call call) {
  for (auto& entry : entries) {
    Component* c = entry.component;
    // While nothing has changed since the snapshot, the checks for each entry are skipped. After a
    // change the ref is tested first, because the raw pointer may belong to a dead component.
    if (!ComponentOrder::Unchanged(snapshot) && (!entry.ref || !ComponentOrder::IsRunnable(*c))) continue;
    // A list taken late in the frame can hold a component made after the Start phase; it is passed
    // over until its Start has run.
    if (needStarted && !c->started()) continue;
    call(*c);
  }
}

}  // namespace

bool World::InFrame() { return state().inFrame; }

void World::Register(Component* component) { ComponentOrder::Add(component); }

std::vector<Component*> World::AllComponents() { return ComponentOrder::All(); }

void World::Step(float unscaledDelta) {
  State& s = state();
  s.inFrame = true;
  Time::BeginFrame(std::max(0.0f, unscaledDelta));
  RunHooks(Hook::FrameStart);

  while (Time::NextFixedStep()) {
    RunHooks(Hook::FixedStep);
    // Taken anew for each fixed step and after the hooks, so changes made by a hook or an earlier
    // step are seen.
    auto fixed = ComponentOrder::Runnable();
    ForEach(*fixed, fixed->fixedUpdate, true, [](Component& c) { Lifecycle::CallFixedUpdate(c); });
    fixed.reset();
    RoutineScheduler::Resume(RoutineScheduler::Phase::FixedStep);
  }

  auto list = ComponentOrder::Runnable();
  ForEach(*list, list->toStart, false, [](Component& c) {
    if (!c.started()) Lifecycle::CallStart(c);
  });
  ComponentOrder::StartsDone(*list);
  ForEach(*list, list->update, true, [](Component& c) { Lifecycle::CallUpdate(c); });
  list.reset();
  RoutineScheduler::Resume(RoutineScheduler::Phase::Update);
  auto late = ComponentOrder::Runnable();
  ForEach(*late, late->lateUpdate, true, [](Component& c) { Lifecycle::CallLateUpdate(c); });
  late.reset();
  RunHooks(Hook::Late);
  RoutineScheduler::Resume(RoutineScheduler::Phase::EndOfFrame);

  // Deferred destruction that is due; destroying may queue more.
  auto pending = std::move(s.pendingDestroy);
  // Objects queued by callbacks in the loop below land in this emptied list and wait for the next
  // frame's pass, even with no delay.
  s.pendingDestroy.clear();
  for (auto& p : pending) {
    // Destroying an earlier entry may have taken this one with it, as with a parent and its child.
    if (!p.object) continue;
    if (p.due <= Time::time()) {
      DestroyImmediate(p.object.get());
    } else {
      s.pendingDestroy.push_back(p);
    }
  }

  SceneManager::ProcessPendingLoads();
  RunHooks(Hook::SceneActivation);
  s.inFrame = false;
  // Comes last, so objects released during the frame keep their memory while their own callbacks
  // may still be running.
  detail::SweepReleasedObjects();
}

void World::RunFrames(int frames, float delta) {
  for (int i = 0; i < frames; ++i) Step(delta);
}

void World::Destroy(Object* object, float delay) {
  if (!object) return;
  // A component destroyed without delay is marked at once, though its destruction waits for the
  // queue. Transforms are left out because DestroyImmediate refuses them.
  if (delay <= 0) {
    if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c)) {
      c->doomed_ = true;
      ComponentOrder::MarkRunnableStale();
      Lifecycle::Guard([c] { c->Doomed(); });
    }
  }
  // Due in scaled time: asked for at time 10 with a delay of 2, it goes in the first frame whose
  // time is at least 12. A negative delay counts as 0.
  state().pendingDestroy.push_back({Ref<Object>(object), Time::time() + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* object) {
  if (!object || !detail::FindObject(object->id())) return;
  if (auto* root = dynamic_cast<SceneObject*>(object)) {
    if (root->destroying_) return;
    auto subtree = Lifecycle::Subtree(*root);
    // The whole subtree is flagged before any callback runs, so a callback that destroys one of
    // these objects again returns early.
    for (auto& o : subtree) o->destroying_ = true;
    ComponentOrder::MarkRunnableStale();
    for (auto& o : subtree)
      for (auto& c : std::vector<Ref<Component>>(o->components_))
        if (c) Lifecycle::Deactivate(*c);
    // A second pass, so OnDestroy runs after the deactivation pass has covered the whole subtree.
    // The component lists are copied because callbacks may change them.
    for (auto& o : subtree)
      for (auto& c : std::vector<Ref<Component>>(o->components_)) {
        if (!c) continue;
        c->destroying_ = true;
        ComponentOrder::MarkRunnableStale();
        RoutineScheduler::StopAll(c->id());
        Lifecycle::CallDestroy(*c);
        RoutineScheduler::StopAll(c->id());  // OnDestroy may have started one
      }
    if (Transform* parent = root->transform().parent()) {
      parent->RemoveChild(&root->transform());
    } else {
      SceneManager::RemoveRoot(root->sceneHandle_, root);
    }
    // Released after the callback passes, so one object's OnDestroy can still reach the others
    // through their handles.
    for (auto& o : subtree) {
      if (!o) continue;
      for (auto& c : o->components_) detail::ReleaseObject(c.get());
      detail::ReleaseObject(o.get());
    }
    SceneObject::HierarchyChanged();
    ComponentOrder::MarkRunnableStale();
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    // A scene object uses its transform without a null check, so it cannot live on without one.
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("A transform cannot be destroyed on its own; destroy its scene object");
      return;
    }
    if (c->destroying_) return;
    c->destroying_ = true;
    ComponentOrder::MarkRunnableStale();
    Lifecycle::Deactivate(*c);
    RoutineScheduler::StopAll(c->id());
    Lifecycle::CallDestroy(*c);
    RoutineScheduler::StopAll(c->id());
    // Unlinked before the release, while the component can still lead to its owner.
    c->gameObject().RemoveComponent(c);
    detail::ReleaseObject(c);
    ComponentOrder::MarkRunnableStale();
    return;
  }
  detail::ReleaseObject(object);
}

void World::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  if (object->transform().parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects: \"" + object->name() + "\"");
    return;
  }
  int target = SceneManager::persistentScene().handle();
  if (object->sceneHandle_ == target) return;
  SceneManager::RemoveRoot(object->sceneHandle_, object);
  // Children carry their own scene handle, so they are rewritten along with the root.
  for (auto& o : Lifecycle::Subtree(*object)) o->sceneHandle_ = target;
  SceneManager::AddRoot(target, object);
}

void World::SendApplicationPause(bool paused) {
  auto all = ComponentOrder::Runnable();
  // Passes false for the started check, so components still waiting for Start hear of it too.
  ForEach(*all, all->entries, false, [paused](Component& c) { Lifecycle::Guard([&] { c.OnApplicationPause(paused); }); });
}

void World::SendApplicationFocus(bool focused) {
  auto all = ComponentOrder::Runnable();
  ForEach(*all, all->entries, false, [focused](Component& c) { Lifecycle::Guard([&] { c.OnApplicationFocus(focused); }); });
}

void World::SendApplicationQuit() {
  auto all = ComponentOrder::Runnable();
  ForEach(*all, all->entries, false, [](Component& c) { Lifecycle::Guard([&] { c.OnApplicationQuit(); }); });
}

int World::AddHook(Hook hook, std::function<void()> fn) {
  int id = state().nextHook++;
  state().hooks.emplace(id, std::make_pair(hook, std::move(fn)));
  // Only this kind's list is dropped; the next run of its hooks builds it again.
  state().lists[static_cast<size_t>(hook)].reset();
  return id;
}

void World::RemoveHook(int id) {
  auto it = state().hooks.find(id);
  // An unknown id is ignored, and ids are not handed out again, so removing a hook twice does
  // nothing.
  if (it == state().hooks.end()) return;
  state().lists[static_cast<size_t>(it->second.first)].reset();
  state().hooks.erase(it);
}

}  // namespace engine
