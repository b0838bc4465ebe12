#pragma once
// The game's face of the scene loader: switches by `Scenes` value and reports
// changes of the active scene as `Scenes` values. Used statically only.
#include <optional>

#include "engine/core/Delegate.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"
#include "foundation/app/AgentEvent.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/Scenes.h"
#include "framework/scenes/TransitionHandler.h"

namespace QEV::SceneManagement {

class SceneLoader : public SceneLoaderBase {
 public:
  using OnSceneLoadedDelegate = engine::Delegate<void(Scenes from, Scenes to)>;

 private:
  static void AddSceneLoaded(OnSceneLoadedDelegate listener);
  static void RemoveSceneLoaded(const OnSceneLoadedDelegate& listener);
  static void ActiveSceneChanged(engine::Scene from, engine::Scene to);

 public:
  SceneLoader() = delete;

  // The value's name as a scene name ("Map" for Map).
  static std::string ToSceneName(Scenes scene);
  // The value named `scene_name`, letter case ignored; None for any other name.
  static Scenes ToScenes(const std::string& scene_name);

  // None is refused with an error and gives no handler.
  static TransitionHandlerPtr SwitchToScene(Scenes target_scene,
                                            TransitionMethod transition_type = TransitionMethod::Default,
                                            float fade_duration = -1,
                                            engine::LoadSceneMode scene_load_mode = engine::LoadSceneMode::Single);
  static Scenes GetCurrentScene();
  static Scenes GetTargetScene();
  static void SetTargetScene(Scenes scene);

  // A fade out and in without a scene change; with `show_ads` an interstitial
  // may show while it is dark.
  static TransitionHandlerPtr SimulateTransition(engine::Action on_screen_obscured, bool show_ads = true,
                                                 float override_duration = -1);

  // The small banner's visibility, position and size for its next scene only.
  static void OverrideBannerSettings(std::optional<bool> visible = std::nullopt,
                                     AdPosition pos = AdPosition::Undefined, AdSize size = AdSize(0, 0));

  // Raised after each change of the active scene with the previous and the
  // new scene. The engine hook exists exactly while there are listeners. A
  // listener that throws is logged; the rest of that call is skipped.
  static constexpr AgentEvent<void(Scenes, Scenes)> OnSceneLoaded{&AddSceneLoaded, &RemoveSceneLoaded};

};

}  // namespace QEV::SceneManagement
