#pragma once
// Scenes: a catalogue of named builders with build indexes (content registers
// them), loading by name or index, the active scene and its events. A load
// asked for during a frame happens at the frame's scene-activation phase, so
// no object is torn down under the code that asked for it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scenes/AsyncOperation.h"

namespace engine {

class SceneObject;

enum class LoadSceneMode { Single, Additive };

// A value naming a scene; stays valid (and false for isLoaded) after unload.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}
  int handle() const { return handle_; }
  bool IsValid() const;
  bool isLoaded() const;
  std::string name() const;
  int buildIndex() const;
  std::vector<SceneObject*> GetRootGameObjects() const;
  int rootCount() const;
  bool operator==(const Scene&) const = default;

 private:
  int handle_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Adds a scene to the build; build indexes follow the order of registration.
  static void Register(const std::string& name, Builder builder);
  static int sceneCountInBuildSettings();
  static int GetBuildIndexByName(const std::string& name);  // -1 when absent
  static std::string GetNameByBuildIndex(int buildIndex);   // empty when absent
  static bool IsInBuild(const std::string& name) { return GetBuildIndexByName(name) >= 0; }

  // False (with an error line) when the scene is not in the build.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static bool UnloadScene(Scene scene);
  // Loads over several frames: progress rises to 0.9, then the scene
  // activates at a frame's scene-activation phase (when allowed) and the
  // operation is done. Loads run one after another. Null (with an error
  // line) when the scene is not in the build.
  static AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads at the next scene-activation phase. Null for a scene that is
  // not loaded, the persistent one, or the only loaded scene.
  static AsyncOperationPtr UnloadSceneAsync(Scene scene);
  // A new empty scene outside the build, loaded at once (not made active).
  static Scene CreateScene(const std::string& name);
  // Frames that an asynchronous load takes before it may activate.
  static void SetAsyncLoadFrames(int frames);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByName(const std::string& name);
  static int sceneCount();  // loaded scenes, the persistent one not counted
  static Scene GetSceneAt(int index);
  // The scene of objects kept across loads.
  static Scene persistentScene();

  static Event<Scene, Scene>& activeSceneChanged();
  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();

  // Engine internals.
  static int CreationSceneHandle();
  static void AddRoot(int sceneHandle, SceneObject* object, int index = -1);
  static void RemoveRoot(int sceneHandle, SceneObject* object);
  static int RootIndex(int sceneHandle, const SceneObject* object);
  static void ProcessPendingLoads();

 private:
  // Closes the gaps that removed roots left in a scene's list of roots.
  static void CompactRoots(int sceneHandle);
};

}  // namespace engine
