/*
 * Keeps all scene state in one static object: the catalogue of builders, a record for each scene
 * made, and the order of the loaded ones. A load makes a record, runs the builder with `building`
 * set so that new objects land in that scene, then raises the events. Loads asked for during a
 * frame are queued; ProcessPendingLoads runs them, then moves the first asynchronous operation one
 * step on. Handles are not reused and records outlive their scenes, so an old Scene value can
 * still be queried.
 */
#include "engine/scenes/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

// Each root also stores its place in `roots` as its rootSlot_, so code that moves roots must
// rewrite those slots.
struct SceneData {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool loaded = false;
  bool persistent = false;
  // The roots in order. Removing one leaves a gap (a null handle), so that
  // adding and removing take constant time; the gaps are closed once they
  // are half the list.
  std::vector<Ref<SceneObject>> roots;
  size_t gaps = 0;
};

struct CatalogueEntry {
  std::string name;
  SceneManager::Builder builder;
};

struct State {
  std::vector<CatalogueEntry> catalogue;
  // Nothing is erased from the map, and inserting into a map leaves its nodes in place, so a
  // SceneData pointer stays usable while further scenes are made.
  std::map<int, SceneData> scenes;  // every scene ever made, by handle
  std::vector<int> loadedOrder;     // loaded non-persistent scenes
  int nextHandle = 1;
  // 0 means none, as handles start at 1; EnsureActive then picks or makes a scene.
  int active = 0;
  // The scene whose builder is running, or 0 outside a build.
  int building = 0;
  int persistent = 0;
  std::vector<std::pair<int, LoadSceneMode>> pending;  // build index, mode
  struct AsyncLoad {
    AsyncOperationPtr op;
    int buildIndex = -1;  // -1: an unload
    int unloadHandle = 0;
    LoadSceneMode mode = LoadSceneMode::Single;
    int framesDone = 0;
  };
  std::vector<AsyncLoad> async;
  int asyncFrames = 3;
};

State& state() {
  static State s;
  return s;
}

SceneData* Data(int handle) {
  auto it = state().scenes.find(handle);
  return it == state().scenes.end() ? nullptr : &it->second;
}

// The record starts as not loaded. Callers set `loaded` and add the handle to loadedOrder
// themselves, which lets the persistent scene stay out of that list.
int MakeScene(std::string name, int buildIndex) {
  State& s = state();
  int handle = s.nextHandle++;
  SceneData& d = s.scenes[handle];
  d.handle = handle;
  d.name = std::move(name);
  d.buildIndex = buildIndex;
  return handle;
}

// The scene new objects go to when nothing was ever loaded.
int EnsureActive() {
  State& s = state();
  // Falls back to the first loaded scene, or to a new empty one, without raising
  // activeSceneChanged.
  if (s.active == 0 || !Data(s.active) || !Data(s.active)->loaded) {
    if (!s.loadedOrder.empty()) {
      s.active = s.loadedOrder.front();
    } else {
      int handle = MakeScene("Untitled", -1);
      Data(handle)->loaded = true;
      s.loadedOrder.push_back(handle);
      s.active = handle;
    }
  }
  return s.active;
}

// A std::exception from a listener ends in the log, so the load or unload that raised the event
// still carries out its remaining steps. Other exception types pass through.
template <class... A>
void Raise(Event<A...>& event, A... args) {
  try {
    event.Invoke(args...);
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
}

// The flags silence events: a single load raises one active change itself at the end, and a failed
// build was never announced as loaded, so it raises neither event.
void Unload(int handle, bool raiseActiveChange = true, bool raiseUnloaded = true) {
  State& s = state();
  SceneData* d = Data(handle);
  if (!d || !d->loaded) return;
  // Walks a copy, since a RemoveRoot or AddRoot on this scene during the loop could shift or
  // reallocate the list.
  auto roots = d->roots;
  for (auto& root : roots)
    if (root) World::DestroyImmediate(root.get());
  d = Data(handle);
  d->roots.clear();
  d->gaps = 0;
  d->loaded = false;
  std::erase(s.loadedOrder, handle);
  // Listeners find the scene already marked as unloaded and gone from loadedOrder.
  if (raiseUnloaded) Raise(SceneManager::sceneUnloaded(), Scene(handle));
  if (s.active == handle) {
    // With scenes 3 and 5 loaded and 3 active, unloading 3 makes 5 active. With none left, active
    // becomes 0 and no change is raised.
    s.active = s.loadedOrder.empty() ? 0 : s.loadedOrder.front();
    if (raiseActiveChange && s.active) Raise(SceneManager::activeSceneChanged(), Scene(handle), Scene(s.active));
  }
}

// The index must be in range: the public load functions check it before they call or queue.
void DoLoad(int buildIndex, LoadSceneMode mode) {
  State& s = state();
  // Copied, because a builder that registers another scene may reallocate the catalogue while this
  // entry is in use.
  const CatalogueEntry entry = s.catalogue[static_cast<size_t>(buildIndex)];
  Scene previous(s.active);
  if (mode == LoadSceneMode::Single) {
    // Copied, because Unload erases from loadedOrder.
    auto loaded = s.loadedOrder;
    for (int handle : loaded) Unload(handle, false);
  }
  int handle = MakeScene(entry.name, buildIndex);
  s.loadedOrder.push_back(handle);
  Data(handle)->loaded = true;
  // A builder may itself load a scene, which nests this function; putting the outer handle back
  // lets the outer builder go on filling its own scene.
  int outer = s.building;
  s.building = handle;
  bool built = true;
  try {
    if (entry.builder) entry.builder();
  } catch (const std::exception& e) {
    Log::Exception(e);
    built = false;
  } catch (...) {
    Log::Error("Scene '" + entry.name + "' builder threw an unknown exception");
    built = false;
  }
  s.building = outer;
  if (!built) {
    // A half-built scene is never shown: what the builder made goes, and the
    // scene is not loaded. In a single load the scenes before it are gone.
    Log::Error("Scene '" + entry.name + "' could not be loaded: its builder failed");
    Unload(handle, false, false);
    return;
  }
  // An additive load takes over as active only when there was no active scene.
  if (mode == LoadSceneMode::Single || s.active == 0) {
    s.active = handle;
    Raise(SceneManager::activeSceneChanged(), previous, Scene(handle));
  }
  Raise(SceneManager::sceneLoaded(), Scene(handle), mode);
}

}  // namespace

bool Scene::IsValid() const { return Data(handle_) != nullptr; }
bool Scene::isLoaded() const {
  auto* d = Data(handle_);
  return d && d->loaded;
}
std::string Scene::name() const {
  auto* d = Data(handle_);
  return d ? d->name : std::string();
}
int Scene::buildIndex() const {
  auto* d = Data(handle_);
  return d ? d->buildIndex : -1;
}
std::vector<SceneObject*> Scene::GetRootGameObjects() const {
  std::vector<SceneObject*> out;
  if (auto* d = Data(handle_)) {
    out.reserve(d->roots.size());
    for (auto& r : d->roots)
      if (r) out.push_back(r.get());
  }
  return out;
}
// Counts live roots only; the size of `roots` would include the gaps. Each call builds the whole
// list.
int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

// Registering a known name swaps its builder and keeps its build index, so indexes already handed
// out still hold.
void SceneManager::Register(const std::string& name, Builder builder) {
  State& s = state();
  for (auto& e : s.catalogue) {
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  }
  s.catalogue.push_back({name, std::move(builder)});
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(state().catalogue.size()); }

int SceneManager::GetBuildIndexByName(const std::string& name) {
  auto& c = state().catalogue;
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::GetNameByBuildIndex(int buildIndex) {
  auto& c = state().catalogue;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(c.size())) return {};
  return c[static_cast<size_t>(buildIndex)].name;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  int index = GetBuildIndexByName(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' could not be loaded: it is not in the build");
    return false;
  }
  return LoadScene(index, mode);
}

// True means the request was accepted. During a frame the scene is not loaded yet on return, and a
// builder that fails later does not change the result.
bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " could not be loaded: it is not in the build");
    return false;
  }
  if (World::InFrame()) {
    state().pending.emplace_back(buildIndex, mode);
  } else {
    DoLoad(buildIndex, mode);
  }
  return true;
}

void SceneManager::ProcessPendingLoads() {
  // Taken out before the loop, so a load queued by a builder or listener meanwhile waits for the
  // next call instead of growing the list being walked.
  auto pending = std::move(state().pending);
  state().pending.clear();
  for (auto& [index, mode] : pending) DoLoad(index, mode);

  // Asynchronous operations: the first in line advances one step a frame.
  State& s = state();
  if (s.async.empty()) return;
  State::AsyncLoad& front = s.async.front();
  if (front.buildIndex < 0) {
    // The fields are copied and the entry erased before Unload, whose listeners may append to
    // `async` and so invalidate `front`.
    AsyncOperationPtr op = front.op;
    int handle = front.unloadHandle;
    s.async.erase(s.async.begin());
    Unload(handle);
    op->Finish();
    return;
  }
  // With asyncFrames at 3, progress goes 0.3, 0.6, 0.9 over three calls and the fourth may
  // activate. With 0, the first call may activate.
  if (front.framesDone < s.asyncFrames) {
    ++front.framesDone;
    front.op->SetProgress(0.9f * static_cast<float>(front.framesDone) / static_cast<float>(s.asyncFrames));
    return;
  }
  // A load held back here also holds up every operation queued behind it, unloads included.
  if (!front.op->allowSceneActivation) return;
  State::AsyncLoad load = front;
  s.async.erase(s.async.begin());
  DoLoad(load.buildIndex, load.mode);
  // Finished after the load, so whoever waits on the operation finds the builder already run. A
  // failed builder finishes it too.
  load.op->Finish();
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  int index = GetBuildIndexByName(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' could not be loaded: it is not in the build");
    return nullptr;
  }
  return LoadSceneAsync(index, mode);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " could not be loaded: it is not in the build");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  state().async.push_back({op, buildIndex, 0, mode, 0});
  return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
  auto* d = Data(scene.handle());
  if (!d || !d->loaded || d->persistent || state().loadedOrder.size() < 2) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  // The build index of -1 is what marks this entry as an unload; the mode is not read.
  state().async.push_back({op, -1, scene.handle(), LoadSceneMode::Single, 0});
  return op;
}

Scene SceneManager::CreateScene(const std::string& name) {
  // Called first so that the new scene does not become the active one by being the only one
  // loaded.
  EnsureActive();
  int handle = MakeScene(name, -1);
  Data(handle)->loaded = true;
  state().loadedOrder.push_back(handle);
  Raise(sceneLoaded(), Scene(handle), LoadSceneMode::Additive);
  return Scene(handle);
}

// Read at each step, so a change also applies to a load already under way.
void SceneManager::SetAsyncLoadFrames(int frames) { state().asyncFrames = std::max(0, frames); }

// Unloads at once, even during a frame, and accepts the only loaded scene; EnsureActive makes
// another when one is next needed.
bool SceneManager::UnloadScene(Scene scene) {
  auto* d = Data(scene.handle());
  if (!d || !d->loaded || d->persistent) return false;
  Unload(scene.handle());
  return true;
}

Scene SceneManager::GetActiveScene() { return Scene(EnsureActive()); }

bool SceneManager::SetActiveScene(Scene scene) {
  auto* d = Data(scene.handle());
  if (!d || !d->loaded || d->persistent) return false;
  Scene previous(state().active);
  // Choosing the scene that is already active succeeds without an event.
  if (previous == scene) return true;
  state().active = scene.handle();
  Raise(activeSceneChanged(), previous, scene);
  return true;
}

// Among scenes of the same name the first in load order wins. The persistent scene is not found
// here.
Scene SceneManager::GetSceneByName(const std::string& name) {
  for (int handle : state().loadedOrder)
    if (Data(handle)->name == name) return Scene(handle);
  return Scene();
}

int SceneManager::sceneCount() {
  // Makes a scene if there is none, so the count is at least 1.
  EnsureActive();
  return static_cast<int>(state().loadedOrder.size());
}

Scene SceneManager::GetSceneAt(int index) {
  auto& order = state().loadedOrder;
  if (index < 0 || index >= static_cast<int>(order.size())) return Scene();
  return Scene(order[static_cast<size_t>(index)]);
}

// Made on first request and kept out of loadedOrder, which is why single loads leave it alone.
Scene SceneManager::persistentScene() {
  State& s = state();
  if (s.persistent == 0) {
    s.persistent = MakeScene("DontDestroyOnLoad", -1);
    SceneData* d = Data(s.persistent);
    d->loaded = true;
    d->persistent = true;
  }
  return Scene(s.persistent);
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
  static Event<Scene, Scene> e;
  return e;
}
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  static Event<Scene, LoadSceneMode> e;
  return e;
}
Event<Scene>& SceneManager::sceneUnloaded() {
  static Event<Scene> e;
  return e;
}

// The scene being built comes before the active one, so an additive builder's objects go to their
// own scene.
int SceneManager::CreationSceneHandle() {
  if (state().building) return state().building;
  return EnsureActive();
}

// Keeps the order: A, gap, B becomes A, B, and B's slot changes from 2 to 1.
void SceneManager::CompactRoots(int sceneHandle) {
  SceneData* d = Data(sceneHandle);
  if (!d) return;
  std::erase_if(d->roots, [](const Ref<SceneObject>& r) { return !r; });
  for (size_t i = 0; i < d->roots.size(); ++i) d->roots[i]->rootSlot_ = i;
  d->gaps = 0;
}

void SceneManager::AddRoot(int sceneHandle, SceneObject* object, int index) {
  auto* d = Data(sceneHandle);
  if (!d) return;
  // Without gaps, an index at or past the end is a plain append and needs no renumbering. With
  // gaps the list's size says nothing about the sibling index.
  if (index >= 0 && d->gaps == 0 && static_cast<size_t>(index) >= d->roots.size()) index = -1;
  if (index < 0) {
    object->rootSlot_ = d->roots.size();
    d->roots.emplace_back(object);
    return;
  }
  // A place in the middle (a sibling index set on a root): counted without
  // the gaps, so they are closed first.
  CompactRoots(sceneHandle);
  const size_t at = std::min(static_cast<size_t>(index), d->roots.size());
  d->roots.insert(d->roots.begin() + static_cast<std::ptrdiff_t>(at), Ref<SceneObject>(object));
  for (size_t i = at; i < d->roots.size(); ++i) d->roots[i]->rootSlot_ = i;
}

void SceneManager::RemoveRoot(int sceneHandle, SceneObject* object) {
  auto* d = Data(sceneHandle);
  if (!d) return;
  const size_t slot = object->rootSlot_;
  if (slot >= d->roots.size() || d->roots[slot].get() != object) return;  // not a root of this scene
  d->roots[slot].reset();
  ++d->gaps;
  // In a list of four, two gaps stay (4 is not above 4) and a third closes them (6 is). Compacting
  // this rarely keeps the average cost of a removal constant.
  if (d->gaps * 2 > d->roots.size()) CompactRoots(sceneHandle);
}

// Turns a slot into a sibling index by counting the live roots before it: in A, gap, B, the slot
// of B is 2 and its index 1.
int SceneManager::RootIndex(int sceneHandle, const SceneObject* object) {
  auto* d = Data(sceneHandle);
  if (!d) return -1;
  const size_t slot = object->rootSlot_;
  if (slot >= d->roots.size() || d->roots[slot].get() != object) return -1;
  int i = 0;
  for (size_t k = 0; k < slot; ++k)
    if (d->roots[k]) ++i;
  return i;
}

}  // namespace engine
