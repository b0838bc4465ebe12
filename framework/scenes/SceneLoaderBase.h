#pragma once
// The static front of every scene switch: it refuses a switch while another
// one runs, creates the transition that carries the switch out, keeps the
// target, previous and suspended scene names, the registries of loadables and
// scene offers, and raises the screen-obscured and load-progress events.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/events/SafeEvent.h"
#include "framework/scenes/ILoadable.h"
#include "framework/scenes/ISceneOffer.h"
#include "framework/settings/TransitionMethod.h"

namespace QEV::SceneManagement {

class TransitionHandler;
using TransitionHandlerPtr = std::shared_ptr<TransitionHandler>;

class SceneLoaderBase {
 public:
  SceneLoaderBase() = default;  // only so that the game's facade can derive

  static constexpr const char* zero_scene = "InitScene";
  static constexpr const char* none_scene = "None";

  // --- start-up and switching (SceneLoaderBase.cpp) ---
  // The static start-up entry: leaves "InitScene" for the first scene.
  static void StaticAwake();
  // The new transition; the running one when a switch runs already; null for
  // an invalid name. A negative fade duration takes the settings' duration.
  static TransitionHandlerPtr SwitchToScene(const std::string& target_scene,
                                            TransitionMethod transition_type = TransitionMethod::Default,
                                            float fade_duration = -1,
                                            engine::LoadSceneMode scene_load_mode = engine::LoadSceneMode::Single);
  static TransitionHandlerPtr SwitchViaEmpty(const std::string& target_scene);
  // A fade to black and back without a scene load; `show_ads` (when set)
  // runs in the dark and the switch waits for the ad's closed event.
  static TransitionHandlerPtr SimulateTransition(engine::Action on_screen_obscured, engine::Action show_ads,
                                                 float override_duration = -1);
  // Registers the handler unless one runs and starts it on the next frame;
  // gives the running handler. A handler that has already run is refused
  // with an error (null).
  static TransitionHandlerPtr ApplyTransition(TransitionHandlerPtr handler);
  static bool IsLoadingLevel();
  static TransitionHandlerPtr GetTransitionHandler();
  // Forgets the running transition, but only when it is `handler`: a stale
  // handler cannot unregister the live one.
  static void CompleteTransition(const TransitionHandler* handler);
  static void ContinueSwitchSceneAfterAd();
  static TransitionHandlerPtr SwithToFirstScene();

  // --- scene names (SceneLoaderBase.cpp) ---
  static std::string GetTargetSceneName();
  static void SetTargetScene(const std::string& scene);
  static std::string GetCurrentSceneName();
  static std::string GetStringCurrentScene() { return GetCurrentSceneName(); }
  static std::string GetPreviousSceneName();
  static std::string GetSuspendedSceneName();
  // Written by the offer walk.
  static void SetSuspendedScene(const std::string& scene);
  static bool TrySetPreviousSceneName(const std::string& scene);
  static bool IsSceneActive(const std::string& scene_name);
  static bool IsSceneLoaded(const std::string&) { return false; }
  static std::string first_scene();
  static float transition_duration();
  static TransitionMethod transition_method();

  // --- events (SceneLoaderBase.cpp) ---
  static SafeEvent<void()>& OnScreenObscured();
  // Any thread may add and remove listeners; it is raised on the main thread.
  static engine::AtomicEvent<float>& OnLoadProgressChange();
  static void ScreenObscured();
  static void ChangeLoadProgress(float percent);

  // --- registry of loadables (SceneLoaderLoadables.cpp) ---
  static void AddLoadable(const LoadablePtr& loadable);
  static void RemoveLoadable(const LoadablePtr& loadable);
  static void RemoveLoadable(const std::string& identifier);
  template <class T>
  static std::shared_ptr<T> FindLoadable() {
    for (auto& l : Loadables())
      if (auto found = std::dynamic_pointer_cast<T>(l)) return found;
    return nullptr;
  }
  static bool IsResourcesAreWaiting();
  // The routine that finishes the listed loadables; null when none waits.
  static engine::EnumeratorPtr LoadResourcesAction();
  // A snapshot of the listed loadables, in order.
  static std::vector<LoadablePtr> Loadables();

  // --- registry of offers (SceneLoaderOffers.cpp) ---
  static void AddOffer(const SceneOfferPtr& offer);
  static void RemoveOffer(const SceneOfferPtr& offer);
  template <class T>
  static void RemoveOffers() {
    RemoveOffersIf([](const SceneOfferPtr& o) { return std::dynamic_pointer_cast<T>(o) != nullptr; });
  }
  template <class T>
  static std::shared_ptr<T> FindOffer() {
    for (auto& o : Offers())
      if (auto found = std::dynamic_pointer_cast<T>(o)) return found;
    return nullptr;
  }
  static void InitializeSceneOffers();
  static OfferReply CheckAllOffers(const std::string& current_scene);
  static int SortByPriority(const SceneOfferPtr& x, const SceneOfferPtr& y);
  // A snapshot of the offer list (built on first use), lowest priority first.
  static std::vector<SceneOfferPtr> Offers();
  static void RemoveOffersIf(const std::function<bool(const SceneOfferPtr&)>& predicate);

  // Offer classes of the game register here (the stand-in for tagging a class
  // with the offer attribute), in declaration order; the first use of the
  // offer list creates one of each.
  static void RegisterOfferClass(const std::string& fullName, std::function<std::shared_ptr<void>()> create,
                                 std::function<SceneOfferPtr(const std::shared_ptr<void>&)> asOffer);
  template <class T>
  static void RegisterOfferClass(const std::string& fullName) {
    RegisterOfferClass(
        fullName, [] { return std::static_pointer_cast<void>(std::make_shared<T>()); },
        [](const std::shared_ptr<void>& p) -> SceneOfferPtr {
          if constexpr (std::is_base_of_v<ISceneOffer, T>) {
            return std::static_pointer_cast<T>(p);
          } else {
            return nullptr;
          }
        });
  }
};

}  // namespace QEV::SceneManagement

// Tags a game class as a scene offer the loader creates at first use:
//   QEV_SCENE_OFFER(InterstitialAdsOffer);   (in a .cpp, at namespace scope)
#define QEV_SCENE_OFFER(Class)                                                           \
  static const bool QEV_SCENE_OFFER_JOIN_(qevSceneOffer_, __COUNTER__) = [] {            \
    ::QEV::SceneManagement::SceneLoaderBase::RegisterOfferClass<Class>(#Class);          \
    return true;                                                                         \
  }()
#define QEV_SCENE_OFFER_JOIN_(a, b) QEV_SCENE_OFFER_JOIN_INNER_(a, b)
#define QEV_SCENE_OFFER_JOIN_INNER_(a, b) a##b
