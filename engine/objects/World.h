#pragma once
// The one world: it owns every scene object and component and runs frames.
//
// The order of one frame (World::Step):
//   1. time advances (scaled by the time scale; unscaled alongside)
//   2. frame-start hooks (injected input)
//   3. fixed steps, while scaled time has passed another fixed step:
//      fixed-step hooks (physics), FixedUpdate, routines waiting a fixed step
//   4. Start of components that are active and enabled and not yet started
//   5. Update in execution order
//   6. routines waiting for the next frame, seconds, or a predicate
//   7. LateUpdate in execution order
//   8. late hooks (tweens)
//   9. routines waiting for the end of the frame
//  10. deferred destruction that is due
//  11. scene activation: scene loads asked for during the frame
//  12. memory of released objects is freed
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/objects/ComponentOrder.h"

namespace engine {

class Component;
class SceneObject;

class World {
 public:
  enum class Hook { FrameStart, FixedStep, Late, SceneActivation };

  // Runs one frame of the given real length.
  static void Step(float unscaledDelta);
  // Runs `frames` frames of `delta` seconds each.
  static void RunFrames(int frames, float delta = 1.0f / 60.0f);
  // True while a frame runs (loads then wait for the scene-activation phase).
  static bool InFrame();

  // Destroys at the end of the frame, after `delay` seconds of scaled time.
  static void Destroy(Object* object, float delay = 0);
  // Destroys now: OnDisable, OnDestroy, then the handles go dead.
  static void DestroyImmediate(Object* object);
  // Moves a root object (with its children) into the persistent scene.
  static void DontDestroyOnLoad(SceneObject* object);

  // Lets later engine modules run at fixed points of the frame.
  static int AddHook(Hook hook, std::function<void()> fn);
  static void RemoveHook(int id);

  // Tells every active and enabled component, in execution order.
  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  static void SendApplicationQuit();

  // Components in creation order (dead ones are skipped).
  static std::vector<Component*> AllComponents();
  // The live components that are a T, in creation order.
  template <class T>
  static std::vector<T*> AllComponentsOf() {
    return ComponentOrder::AllOf<T>();
  }
  // fn(T*) for each of those without copying the list; fn must not add or
  // remove components.
  template <class T, class Fn>
  static void ForEachComponentOf(Fn&& fn) {
    ComponentOrder::ForEachOf<T>(std::forward<Fn>(fn));
  }

 private:
  friend class SceneObject;
  static void Register(Component* component);
};

// Shorthands for the common calls.
inline void Destroy(Object* object, float delay = 0) { World::Destroy(object, delay); }
inline void DestroyImmediate(Object* object) { World::DestroyImmediate(object); }
inline void DontDestroyOnLoad(SceneObject* object) { World::DontDestroyOnLoad(object); }

}  // namespace engine
