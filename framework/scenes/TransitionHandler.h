#pragma once
// A transition carries one scene switch from the call to the moment the new
// scene is visible: it darkens the screen through the shared fade, raises the
// screen-obscured event, asks the scene offers, waits while an offer shows an
// ad, finishes the registered loadables, loads the target scene and lightens
// the screen again.
//
// Creating a transition queues its first step for the next frame, so its
// setters can still adjust it in the frame of the call; one made earlier and
// given to the loader later starts on the frame after. Only the transition
// that the scene loader registered ever runs: the queued first step, fade
// callbacks and ad events of any other transition do nothing.
//
// Transitions are held by shared pointer; everything that runs later (queued
// calls, fade callbacks, routines) keeps the transition alive or holds it
// weakly, never by a raw pointer.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/SceneManager.h"
#include "framework/scenes/ISceneOffer.h"
#include "framework/settings/TransitionMethod.h"

namespace QEV::SceneManagement {

class TransitionHandler : public std::enable_shared_from_this<TransitionHandler> {
 public:
  // Every state of a switch ends by itself, so nothing that fails to report
  // (an ad, a fade, a load) can keep the loader busy and refuse every later
  // switch. Each limit is in real seconds and ends its state with a warning.
  //
  // Held for an ad: the switch goes on without the ad's closed event.
  static constexpr float kAdHoldTimeout = 60.0f;
  // Darkening, beyond the fade's own time: the switch goes on in the dark.
  // A transition of a caller's own that never gets on after its first step
  // is ended after the same time.
  static constexpr float kDarkenGrace = 5.0f;
  // Loading (loadables, the scene, its activation): the switch is ended with
  // the screen cleared at once.
  static constexpr float kLoadTimeout = 120.0f;

  // A negative duration takes the settings' transition_duration, for both fades.
  explicit TransitionHandler(float duration);
  virtual ~TransitionHandler() = default;
  TransitionHandler(const TransitionHandler&) = delete;
  TransitionHandler& operator=(const TransitionHandler&) = delete;

  // Seconds of the fade back to the scene and of the fade to dark.
  float fade_out_duration = 0;
  float fade_in_duration = 0;
  // Show the loading children of the fade overlay while loading.
  bool visible_loading_ui = true;
  // Finish the registered loadables during the switch.
  bool handle_loadables = true;
  // Raise SceneLoaderBase::OnScreenObscured when the screen is dark.
  bool allow_screen_obscured_event = true;
  // Fully transparent: the overlay's own colour.
  engine::Color fade_color = engine::Color::clear();

  TransitionHandler& VisibleLoading(bool visible);
  TransitionHandler& FadeColor(engine::Color color);
  TransitionHandler& HandleILoadable(bool handle);
  // Negative durations take the settings' transition_duration.
  TransitionHandler& FadeInDuration(float duration);
  TransitionHandler& FadeOutDuration(float duration);
  TransitionHandler& AllowScreenObscuredEvent(bool allow);

  // Starts the load routine on the persistent runner, at most once and only
  // while this transition is the registered one.
  void ContinueSwitchSceneAfterAd();
  // An interstitial or rewarded ad closed. Goes on only when this switch is
  // held for an ad (an offer answered ShowWithAds, or a simulation's show_ads
  // ran); a close during the offer walk counts for the hold that follows it.
  void OnAdClosed();
  // Held for an ad: the load waits for a closed event or the time-out.
  bool IsHeldForAd() const { return held_; }

  // Raises SceneLoaderBase::OnScreenObscured when allowed.
  void ScreenObscured();
  // The offer walk for the active scene, then the previous scene name.
  OfferReply CheckAllOffers();
  // Aborts the registered transition: stops its routines, clears the screen
  // at once and ends the switch. Does nothing for any other transition.
  void Complete();

  // Its first step has run: a transition runs once.
  bool IsStarted() const { return prepared_; }
  // Queues the first step for the next frame; it runs once, and only while
  // this is the registered transition. The loader calls it on registering.
  void QueueFirstStep();
  // Stops the time-out of the current state; the loader calls it when the
  // switch ends.
  void StopWatchdog();

 protected:
  // The first step, on the frame after creation.
  virtual void PrepareTransition() = 0;
  // The load routine.
  virtual engine::EnumeratorPtr LoadAction() = 0;

  // This is the transition that the scene loader runs.
  bool IsRegistered() const;
  // The offer walk through the scene loader; a ShowWithAds answer holds the switch.
  OfferReply AskOffers(const std::string& current_scene);
  // Holds the switch for an ad and arms the time-out.
  void HoldForAd();
  // Fades to dark, then runs `when_dark` once: at the end of the fade, or
  // after the fade's time and kDarkenGrace when the fade never calls back.
  void FadeToDark(engine::Action when_dark);
  // Arms the time-out of the loading state, which a new state replaces.
  void ArmLoadTimeout();

  // A callback that runs `method` while this transition is the registered one.
  template <class T>
  engine::Action Step(void (T::*method)()) {
    std::weak_ptr<TransitionHandler> weak = weak_from_this();
    return engine::Action([weak, method] {
      auto self = weak.lock();
      if (self && self->IsRegistered()) (static_cast<T*>(self.get())->*method)();
    });
  }
  template <class T>
  std::shared_ptr<T> Self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

  // The scene to load for `target`: itself when it is in the build, else the
  // settings' first scene (logged). False when neither is in the build.
  static bool ResolveTarget(std::string& target);
  // Makes a loaded target active (an additive load leaves it inactive).
  static void ActivateLoaded(const std::string& target);
  // Loads `target` (asynchronously when the settings say so, reporting the
  // operation's progress × scale + offset) and waits until it is active. A
  // scene that cannot be built gives way once to the first scene; when that
  // fails too the wait ends, logged, and the switch stays where it is.
  static engine::Routine LoadAndActivate(std::string target, engine::LoadSceneMode mode, float progress_scale,
                                         float progress_offset);

  // A routine of the kind other than the load routine (stopped by Complete).
  engine::RoutineHandle stepAction;

 private:
  static void RunFirstStep(uint64_t serial);
  // The one time-out of the current state: `on_expiry` runs after `seconds`
  // of real time while this is still the registered transition.
  void ArmWatchdog(float seconds, void (TransitionHandler::*on_expiry)());
  void AdHoldTimedOut();
  void StartTimedOut();
  void DarkeningTimedOut();
  void LoadTimedOut();
  void RunDarkStep();

  bool need_start_load = true;
  engine::RoutineHandle loadAction;
  uint64_t serial_ = 0;
  bool prepared_ = false;
  bool held_ = false;
  bool walking_ = false;
  bool closedDuringWalk_ = false;
  engine::RoutineHandle watchdog_;
  // What runs when the screen is dark, until it has run.
  engine::Action dark_step_;
};

// The normal switch: fade to dark, offers, loadables, the scene load, fade back.
class TransitionHandlerMain : public TransitionHandler {
 public:
  // A transition_type of Default takes the settings' transition_method.
  TransitionHandlerMain(float duration, TransitionMethod transition_type, engine::LoadSceneMode scene_load_mode);

  const TransitionMethod transition_type;
  const engine::LoadSceneMode scene_load_mode;

 protected:
  void PrepareTransition() override;
  engine::EnumeratorPtr LoadAction() override;

 private:
  static engine::Routine Load(std::shared_ptr<TransitionHandlerMain> self);
  void ChangeScene();
};

// A switch that first unloads the current scene into an empty scene "None".
class TransitionViaEmpty : public TransitionHandler {
 public:
  TransitionViaEmpty();

 protected:
  void PrepareTransition() override;
  engine::EnumeratorPtr LoadAction() override;

 private:
  static engine::Routine EmptyScene(std::shared_ptr<TransitionViaEmpty> self);
  static engine::Routine Load(std::shared_ptr<TransitionViaEmpty> self);
  void SceneFaded();

  // The scene being left.
  std::string current_scene;
};

// A fade to black and back without a scene load: `screen_changed` runs while
// the screen is dark, after `show_ads` (when set) and the ad's closed event.
class SimulationTransitionHandler : public TransitionHandler {
 public:
  SimulationTransitionHandler(engine::Action screen_changed, engine::Action show_ads, float override_duration);

  const engine::Action show_ads;
  const engine::Action screen_changed;

 protected:
  void PrepareTransition() override;
  engine::EnumeratorPtr LoadAction() override;

 private:
  static engine::Routine Load(std::shared_ptr<SimulationTransitionHandler> self);
  void ScreenGotObscured();
};

}  // namespace QEV::SceneManagement
