// Start-up and switching, scene names and the events of the scene loader.
// The registries of loadables and offers live in SceneLoaderLoadables.cpp and
// SceneLoaderOffers.cpp.
#include "framework/scenes/SceneLoaderBase.h"

#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Startup.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/utils/Utils.h"
#include "framework/scenes/TransitionHandler.h"
#include "framework/settings/QEVSettings.h"

namespace QEV::SceneManagement {
namespace {

constexpr const char* kStillTransition =
    "SceneLoader: There is still a transition to the scene, so the next transition is impossible!";
constexpr const char* kNullScene = "SceneLoader: Switch to Null scene is impossible!";

// The loader's whole switching state. A null transition_handler means that no switch runs, and
// IsLoadingLevel tests just that.
struct State {
  // Read from the settings when first asked for.
  std::optional<std::string> target_scene;
  std::string suspended_scene;
  std::string previous_scene = SceneLoaderBase::none_scene;
  TransitionHandlerPtr transition_handler;
  SafeEvent<void()> screenObscured;
  engine::AtomicEvent<float> loadProgressChange;
};

State& S() {
  // Built on first use, so a call during another file's static initialisation still finds it
  // constructed.
  static State state;
  return state;
}

// Folds only the letters A to Z, independent of the locale; other bytes must match exactly.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The listener of the ads' closed events. Unlike the offer walk's call, a
// closed event only goes on with a switch that waits for an ad, so the close
// of an unrelated ad cannot start a load before the offers were asked.
void OnAdClosed() {
  // The local copy keeps the handler alive through the call, even if the call completes the
  // transition and the loader lets go of it.
  if (TransitionHandlerPtr handler = S().transition_handler) handler->OnAdClosed();
}

void SwitchToFirstSceneAtStart() { SceneLoaderBase::SwithToFirstScene(); }

}  // namespace

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "SceneLoaderBase::StaticAwake", &SceneLoaderBase::StaticAwake);

// The ad listeners are added whatever scene the game starts in; only a start in zero_scene goes on
// to blacken the screen and queue the switch to the first scene.
void SceneLoaderBase::StaticAwake() {
  AwakeStatic::Done<SceneLoaderBase>();
  AdsInterop::OnInterstitialClosed().Add(engine::Action(&OnAdClosed));
  AdsInterop::OnRewardedClosed().Add(engine::Action(&OnAdClosed));
  if (engine::SceneManager::GetActiveScene().name() != zero_scene) return;
  engine::Screen::ClearColor(engine::Color::black());
  RoutineHandler::Start(engine::Yield(engine::WaitForEndOfFrame{}), engine::Action(&SwitchToFirstSceneAtStart), false);
}

TransitionHandlerPtr SceneLoaderBase::SwitchToScene(const std::string& target_scene, TransitionMethod transition_type,
                                                    float fade_duration, engine::LoadSceneMode scene_load_mode) {
  if (IsLoadingLevel()) {
    engine::Log::Error(kStillTransition);
    // Callers get the running transition here, so a non-null result does not prove that their own
    // switch was accepted.
    return S().transition_handler;
  }
  if (target_scene.empty() || target_scene == none_scene) {
    engine::Log::Error(kNullScene);
    return nullptr;
  }
  // Set only after the checks, so a refused switch leaves the target alone, and before the
  // transition is built, so its constructor already finds the new name.
  SetTargetScene(target_scene);
  S().transition_handler = std::make_shared<TransitionHandlerMain>(fade_duration, transition_type, scene_load_mode);
  return S().transition_handler;
}

TransitionHandlerPtr SceneLoaderBase::SwitchViaEmpty(const std::string& target_scene) {
  if (IsLoadingLevel()) {
    engine::Log::Error(kStillTransition);
    return S().transition_handler;
  }
  if (target_scene.empty()) {
    engine::Log::Error(kNullScene);
    return nullptr;
  }
  SetTargetScene(target_scene);
  S().transition_handler = std::make_shared<TransitionViaEmpty>();
  return S().transition_handler;
}

// Leaves the target scene name unchanged, since no scene is loaded, but occupies the same handler
// slot, so real switches are refused while it runs.
TransitionHandlerPtr SceneLoaderBase::SimulateTransition(engine::Action on_screen_obscured, engine::Action show_ads,
                                                         float override_duration) {
  if (IsLoadingLevel()) {
    engine::Log::Error(kStillTransition);
    return S().transition_handler;
  }
  S().transition_handler = std::make_shared<SimulationTransitionHandler>(std::move(on_screen_obscured),
                                                                         std::move(show_ads), override_duration);
  return S().transition_handler;
}

// A null handler is accepted while nothing runs: it leaves the slot empty and null is returned.
TransitionHandlerPtr SceneLoaderBase::ApplyTransition(TransitionHandlerPtr handler) {
  if (IsLoadingLevel()) {
    engine::Log::Error(kStillTransition);
    return S().transition_handler;
  }
  if (handler && handler->IsStarted()) {
    engine::Log::Error("SceneLoader: A transition runs only once, so this one is not run again.");
    return nullptr;
  }
  // The parameter is empty after the move, so the lines below go through the stored pointer.
  S().transition_handler = std::move(handler);
  // Its own first step may have passed while another switch ran, or before
  // it was given here; it runs once either way.
  if (S().transition_handler) S().transition_handler->QueueFirstStep();
  return S().transition_handler;
}

bool SceneLoaderBase::IsLoadingLevel() { return S().transition_handler != nullptr; }

TransitionHandlerPtr SceneLoaderBase::GetTransitionHandler() { return S().transition_handler; }

void SceneLoaderBase::CompleteTransition(const TransitionHandler* handler) {
  if (!handler || S().transition_handler.get() != handler) return;
  // Released after the reset, so a handler whose last owner is the loader
  // is not destroyed while the loader's state changes.
  TransitionHandlerPtr released;
  released.swap(S().transition_handler);
  // By now the slot is free, so IsLoadingLevel is already false while the watchdog is stopped.
  released->StopWatchdog();
}

void SceneLoaderBase::ContinueSwitchSceneAfterAd() {
  if (TransitionHandlerPtr handler = S().transition_handler) handler->ContinueSwitchSceneAfterAd();
}

TransitionHandlerPtr SceneLoaderBase::SwithToFirstScene() {
  return SwitchToScene(first_scene(), TransitionMethod::Default, -1, engine::LoadSceneMode::Single);
}

// The settings are read only if no target was set before the first call; the name is then kept, so
// a later change of the setting does not alter it.
std::string SceneLoaderBase::GetTargetSceneName() {
  if (!S().target_scene) S().target_scene = first_scene();
  return *S().target_scene;
}

void SceneLoaderBase::SetTargetScene(const std::string& scene) { S().target_scene = scene; }

std::string SceneLoaderBase::GetCurrentSceneName() { return engine::SceneManager::GetActiveScene().name(); }

std::string SceneLoaderBase::GetPreviousSceneName() { return S().previous_scene; }

std::string SceneLoaderBase::GetSuspendedSceneName() { return S().suspended_scene; }

void SceneLoaderBase::SetSuspendedScene(const std::string& scene) { S().suspended_scene = scene; }

// Keeps scenes that belong to an offer out of the history. If an offer's scene is "Shop", going
// from "Menu" through "Shop" leaves "Menu" as the previous scene and returns false for "Shop".
bool SceneLoaderBase::TrySetPreviousSceneName(const std::string& scene) {
  for (const SceneOfferPtr& offer : Offers()) {
    const std::string offerScene = offer->OfferScene();
    // An empty name means that the offer has no scene, so it must not match an empty argument.
    if (!offerScene.empty() && offerScene == scene) return false;
  }
  S().previous_scene = scene;
  return true;
}

bool SceneLoaderBase::IsSceneActive(const std::string& scene_name) {
  engine::Scene active = engine::SceneManager::GetActiveScene();
  if (EqualsIgnoreCase(active.name(), scene_name)) return true;
  // The scene with build index 0 also answers to "None", in any letter case, besides its own name.
  return active.buildIndex() == 0 && EqualsIgnoreCase(scene_name, none_scene);
}

std::string SceneLoaderBase::first_scene() { return QEVSettings::settings().first_scene_name; }

float SceneLoaderBase::transition_duration() { return QEVSettings::settings().transition_duration; }

TransitionMethod SceneLoaderBase::transition_method() {
  // The settings' own Default has nothing further to defer to: it fades.
  const TransitionMethod method = QEVSettings::settings().transition_method;
  return method == TransitionMethod::Default ? TransitionMethod::Tween : method;
}

SafeEvent<void()>& SceneLoaderBase::OnScreenObscured() { return S().screenObscured; }

engine::AtomicEvent<float>& SceneLoaderBase::OnLoadProgressChange() { return S().loadProgressChange; }

void SceneLoaderBase::ScreenObscured() {
  if (S().screenObscured) S().screenObscured.Invoke();
}

// A std::exception from a listener is logged here and does not reach the caller, so a failing
// display does not break off the switch that reports the progress.
void SceneLoaderBase::ChangeLoadProgress(float percent) {
  if (!S().loadProgressChange) return;
  try {
    S().loadProgressChange.Invoke(percent);
  } catch (const std::exception& e) {
    Utils::LogException(e, "SceneLoader: OnLoadProgressChange Error:");
  }
}

}  // namespace QEV::SceneManagement
