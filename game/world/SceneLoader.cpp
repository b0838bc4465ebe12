/*
 * Translates between Scenes values and the scene names that the base loader works with, and leaves
 * the switching itself to that base. It also turns the engine's active-scene event into one that
 * carries Scenes values. Listeners share one static list, and its going from empty to filled and
 * back decides when the engine hook is added and removed.
 */
#include "game/world/SceneLoader.h"

#include <exception>
#include <utility>

#include "engine/core/Event.h"
#include "ads/core/AdsManager.h"
#include "ads/core/BaseBannerLifecycle.h"
#include "engine/core/Log.h"
#include "foundation/utils/Utils.h"

namespace QEV::SceneManagement {
namespace {

engine::Event<Scenes, Scenes>& Listeners() {
  static engine::Event<Scenes, Scenes> listeners;
  return listeners;
}

}  // namespace

std::string SceneLoader::ToSceneName(Scenes scene) { return EnumToString(scene); }

Scenes SceneLoader::ToScenes(const std::string& scene_name) { return Utils::ToEnum(scene_name, Scenes::None); }

TransitionHandlerPtr SceneLoader::SwitchToScene(Scenes target_scene, TransitionMethod transition_type,
                                                float fade_duration, engine::LoadSceneMode scene_load_mode) {
  // Checked before the conversion, because None has a name as well and would go to the base loader
  // as an ordinary scene.
  if (target_scene == Scenes::None) {
    engine::Log::Error("SceneLoader: Switch to None scene is impossible!");
    return nullptr;
  }
  return SceneLoaderBase::SwitchToScene(ToSceneName(target_scene), transition_type, fade_duration, scene_load_mode);
}

// A scene whose name matches no value is reported as None, so None does not mean that no scene is
// active.
Scenes SceneLoader::GetCurrentScene() { return ToScenes(GetCurrentSceneName()); }

Scenes SceneLoader::GetTargetScene() { return ToScenes(GetTargetSceneName()); }

void SceneLoader::SetTargetScene(Scenes scene) { SceneLoaderBase::SetTargetScene(ToSceneName(scene)); }

TransitionHandlerPtr SceneLoader::SimulateTransition(engine::Action on_screen_obscured, bool show_ads,
                                                     float override_duration) {
  // Without ads the base gets an empty action in place of the one that shows the interstitial.
  engine::Action ad_action = show_ads ? engine::Action([] { AdsManager::ShowInterstitial(); }) : engine::Action();
  return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), std::move(ad_action), override_duration);
}

void SceneLoader::OverrideBannerSettings(std::optional<bool> visible, AdPosition pos, AdSize size) {
  // The cast gives null when there is no lifecycle or it is of another kind; the override is then
  // dropped silently.
  if (auto* lifecycle = dynamic_cast<ADS::Core::BaseBannerLifecycle*>(AdsManager::smallBannerLifecycle()))
    lifecycle->OverrideSettings(visible, pos, size);
}

void SceneLoader::AddSceneLoaded(OnSceneLoadedDelegate listener) {
  if (!listener) return;
  // Read before Add, which makes the list non-empty. A second listener gets false here, so the
  // hook is added once and each scene change is reported once.
  const bool first = !Listeners();
  Listeners().Add(std::move(listener));
  if (first) engine::SceneManager::activeSceneChanged().Add(&SceneLoader::ActiveSceneChanged);
}

void SceneLoader::RemoveSceneLoaded(const OnSceneLoadedDelegate& listener) {
  if (!Listeners()) return;
  Listeners().Remove(listener);
  // The hook goes only with the last listener; with two registered, removing one leaves it in
  // place.
  if (!Listeners()) engine::SceneManager::activeSceneChanged().Remove(&SceneLoader::ActiveSceneChanged);
}

void SceneLoader::ActiveSceneChanged(engine::Scene from, engine::Scene to) {
  if (!Listeners()) return;
  // Caught here: a failing listener must not unwind through the scene load
  // that changed the active scene.
  try {
    Listeners().Invoke(ToScenes(from.name()), ToScenes(to.name()));
  } catch (const std::exception& e) {
    Utils::LogException(e, "SceneLoader: OnSceneLoaded Error:");
  }
}

}  // namespace QEV::SceneManagement
