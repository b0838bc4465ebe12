/*
 * Carries one scene switch from its first step to its end, with one time-out at a time watching
 * the current stage. The constructor queues the first step; PrepareTransition darkens the screen,
 * the dark step asks the offers or shows an ad, and ContinueSwitchSceneAfterAd starts the
 * subclass's LoadAction, which ends in CompleteTransition. need_start_load, held_ and dark_step_
 * are one-shot state shared by the fade, ad and time-out callbacks, so whichever comes first moves
 * the switch on. Time-outs and load starts do nothing once the loader no longer holds this
 * handler.
 */
#include "framework/scenes/TransitionHandler.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/fade/ServiceFade.h"
#include "foundation/utils/Utils.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/QEVSettings.h"

namespace QEV::SceneManagement {
namespace {

// Any negative duration means the loader's default; 0 is kept as a real duration of zero.
float DurationOrDefault(float duration) { return duration < 0 ? SceneLoaderBase::transition_duration() : duration; }

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

// --- TransitionHandler ---

TransitionHandler::TransitionHandler(float duration) {
  static std::atomic<uint64_t> serials{0};
  // The increment comes first, so the first transition gets 1, and no two share a serial.
  serial_ = ++serials;
  fade_in_duration = fade_out_duration = DurationOrDefault(duration);
  // PrepareTransition is virtual and the steps need shared_from_this, and neither works from a
  // base constructor. The wait also lets the caller chain its setters before anything reads them.
  QueueFirstStep();
}

void TransitionHandler::QueueFirstStep() {
  // By serial, not by pointer: the step finds this transition through the
  // loader, so a refused or dropped transition is simply not found.
  const uint64_t serial = serial_;
  NextFrameCall::Add(engine::Action([serial] { RunFirstStep(serial); }));
}

void TransitionHandler::RunFirstStep(uint64_t serial) {
  TransitionHandlerPtr handler = SceneLoaderBase::GetTransitionHandler();
  if (!handler || handler->serial_ != serial || handler->prepared_) return;
  handler->prepared_ = true;
  // A first step of a caller's own that never gets on is ended; the built-in
  // ones arm the time-out of their next state from here on.
  handler->ArmWatchdog(handler->fade_in_duration + kDarkenGrace, &TransitionHandler::StartTimedOut);
  // Called after the arming, because FadeToDark arms its own time-out; in the other order the
  // start time-out would replace it.
  handler->PrepareTransition();
}

TransitionHandler& TransitionHandler::VisibleLoading(bool visible) {
  visible_loading_ui = visible;
  return *this;
}

TransitionHandler& TransitionHandler::FadeColor(engine::Color color) {
  fade_color = color;
  return *this;
}

TransitionHandler& TransitionHandler::HandleILoadable(bool handle) {
  handle_loadables = handle;
  return *this;
}

TransitionHandler& TransitionHandler::FadeInDuration(float duration) {
  fade_in_duration = DurationOrDefault(duration);
  return *this;
}

TransitionHandler& TransitionHandler::FadeOutDuration(float duration) {
  fade_out_duration = DurationOrDefault(duration);
  return *this;
}

TransitionHandler& TransitionHandler::AllowScreenObscuredEvent(bool allow) {
  allow_screen_obscured_event = allow;
  return *this;
}

bool TransitionHandler::IsRegistered() const { return SceneLoaderBase::GetTransitionHandler().get() == this; }

void TransitionHandler::ContinueSwitchSceneAfterAd() {
  // The ad's close, the hold time-out and the offer walk can all arrive here. The first one clears
  // need_start_load, so the load starts once.
  if (!need_start_load || !IsRegistered()) return;
  need_start_load = false;
  held_ = false;
  // The routine may end the switch within the start call: kept alive, and
  // the time-out armed first.
  auto keep = shared_from_this();
  ArmLoadTimeout();
  loadAction = RoutineHandler::Start(LoadAction());
}

void TransitionHandler::OnAdClosed() {
  // A close that arrives while the offers are still being asked is only noted; AskOffers acts on
  // it after the walk.
  if (walking_) {
    closedDuringWalk_ = true;
    return;
  }
  if (held_) ContinueSwitchSceneAfterAd();
}

void TransitionHandler::HoldForAd() {
  // Nothing to hold when the load has already been started.
  if (!need_start_load) return;
  held_ = true;
  ArmWatchdog(kAdHoldTimeout, &TransitionHandler::AdHoldTimedOut);
}

void TransitionHandler::FadeToDark(engine::Action when_dark) {
  // Kept in a member because two callers compete for it: the end of the fade and
  // DarkeningTimedOut.
  dark_step_ = std::move(when_dark);
  ArmWatchdog(fade_in_duration + kDarkenGrace, &TransitionHandler::DarkeningTimedOut);
  std::weak_ptr<TransitionHandler> weak = weak_from_this();
  ServiceFade::FadeScreen(1, fade_in_duration, engine::Action([weak] {
                            if (auto self = weak.lock()) self->RunDarkStep();
                          }),
                          fade_color);
}

void TransitionHandler::RunDarkStep() {
  // Taken out and cleared before it runs, so the later of the two callers finds it empty and
  // returns.
  engine::Action step = std::move(dark_step_);
  dark_step_ = {};
  if (!step) return;
  // Stopped before the step, not after: the step may arm a time-out of its own, as SceneFaded
  // does, and that one has to survive.
  StopWatchdog();
  step();
}

void TransitionHandler::ArmLoadTimeout() { ArmWatchdog(kLoadTimeout, &TransitionHandler::LoadTimedOut); }

void TransitionHandler::ArmWatchdog(float seconds, void (TransitionHandler::*on_expiry)()) {
  // Arming replaces the previous time-out, so each stage ends the watch of the one before it. The
  // wait counts real seconds, so a paused game time does not stretch it.
  StopWatchdog();
  std::weak_ptr<TransitionHandler> weak = weak_from_this();
  watchdog_ = RoutineHandler::Start(engine::Yield(engine::WaitForSecondsRealtime{seconds}),
                                    engine::Action([weak, on_expiry] {
                                      auto self = weak.lock();
                                      if (!self) return;
                                      // Cleared before the expiry handler, which often reaches
                                      // StopWatchdog and would otherwise stop the routine it is
                                      // running in.
                                      self->watchdog_ = {};
                                      if (self->IsRegistered()) (self.get()->*on_expiry)();
                                    }),
                                    false);
}

namespace {
std::string Seconds(float seconds) {
  char text[16];
  // %g drops trailing zeros: 60 prints as "60" and 2.5 as "2.5".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
  return text;
}
}  // namespace

void TransitionHandler::AdHoldTimedOut() {
  if (!held_) return;
  engine::Log::Warning("SceneLoader: No closed event of the ad came within " + Seconds(kAdHoldTimeout) +
                       " s, so the switch goes on without it.");
  ContinueSwitchSceneAfterAd();
}

void TransitionHandler::StartTimedOut() {
  engine::Log::Warning("SceneLoader: The switch did not get on within " + Seconds(fade_in_duration + kDarkenGrace) +
                       " s, so it is ended.");
  Complete();
}

void TransitionHandler::DarkeningTimedOut() {
  engine::Log::Warning("SceneLoader: The screen did not get dark within " +
                       Seconds(fade_in_duration + kDarkenGrace) + " s, so the switch goes on.");
  // Whatever held the fade up, the rest of the switch happens in the dark.
  ServiceFade::SetAlpha(1);
  RunDarkStep();
}

void TransitionHandler::LoadTimedOut() {
  engine::Log::Warning("SceneLoader: The switch did not end within " + Seconds(kLoadTimeout) +
                       " s of loading, so it is ended.");
  Complete();
}

void TransitionHandler::StopWatchdog() {
  RoutineHandler::Stop(watchdog_);
  watchdog_ = {};
}

void TransitionHandler::ScreenObscured() {
  if (allow_screen_obscured_event) SceneLoaderBase::ScreenObscured();
}

OfferReply TransitionHandler::CheckAllOffers() {
  // Read before the offers are asked, since the walk may start the load and with it change the
  // current scene.
  const std::string name = SceneLoaderBase::GetCurrentSceneName();
  const OfferReply reply = AskOffers(name);
  SceneLoaderBase::TrySetPreviousSceneName(name);
  return reply;
}

OfferReply TransitionHandler::AskOffers(const std::string& current_scene) {
  // The walk can run the switch to its end, after which the loader may no longer hold this object.
  auto keep = shared_from_this();
  // Resets the flag in its destructor, so walking_ does not stay set when the walk throws.
  struct Walk {
    bool& walking;
    explicit Walk(bool& flag) : walking(flag) { walking = true; }
    ~Walk() { walking = false; }
  };
  closedDuringWalk_ = false;
  OfferReply reply;
  {
    Walk walk(walking_);
    reply = SceneLoaderBase::CheckAllOffers(current_scene);
  }
  // The other replies need nothing here: for them SceneLoaderBase::CheckAllOffers has already
  // called ContinueSwitchSceneAfterAd.
  if (reply == OfferReply::ShowWithAds) {
    // An ad that closed within its own show call has already closed.
    if (closedDuringWalk_) {
      ContinueSwitchSceneAfterAd();
    } else {
      HoldForAd();
    }
  }
  return reply;
}

void TransitionHandler::Complete() {
  // Makes a second call harmless. The one-shot state is cleared next, so no fade or ad callback
  // can revive the switch while its routines are being stopped.
  if (!IsRegistered()) return;
  auto keep = shared_from_this();
  need_start_load = false;
  held_ = false;
  dark_step_ = {};
  StopWatchdog();
  RoutineHandler::Stop(loadAction);
  RoutineHandler::Stop(stepAction);
  loadAction = stepAction = {};
  ServiceFade::HideLoadingUI();
  // Duration 0: the screen is cleared without a fade, as the switch was cut short.
  ServiceFade::FadeScreen(0, 0, nullptr);
  SceneLoaderBase::CompleteTransition(this);
}

// May rewrite target to the first scene. False means that neither scene is in the build, and the
// callers then skip the load but still lighten the screen and complete.
bool TransitionHandler::ResolveTarget(std::string& target) {
  if (engine::SceneManager::IsInBuild(target)) return true;
  const std::string first = SceneLoaderBase::first_scene();
  if (engine::SceneManager::IsInBuild(first)) {
    engine::Log::Error("SceneLoader: Scene " + Quoted(target) + " is not in the build, so the switch goes to " +
                       Quoted(first) + " instead.");
    target = first;
    return true;
  }
  engine::Log::Error("SceneLoader: Neither " + Quoted(target) + " nor the first scene " + Quoted(first) +
                     " is in the build, so the switch stays in " + Quoted(SceneLoaderBase::GetCurrentSceneName()) +
                     ".");
  return false;
}

void TransitionHandler::ActivateLoaded(const std::string& target) {
  engine::Scene scene = engine::SceneManager::GetSceneByName(target);
  // Needed where a loaded scene does not become the active one by itself, as with an additive
  // load.
  if (scene.isLoaded() && !(engine::SceneManager::GetActiveScene() == scene))
    engine::SceneManager::SetActiveScene(scene);
}

engine::Routine TransitionHandler::LoadAndActivate(std::string target, engine::LoadSceneMode mode,
                                                   float progress_scale, float progress_offset) {
  // Two passes at most: the target, then the first scene if the target did not become active.
  for (bool fallen_back = false;; fallen_back = true) {
    const bool async = QEVSettings::settings().async_load;
    if (async) {
      engine::AsyncOperationPtr operation = engine::SceneManager::LoadSceneAsync(target, mode);
      // A null operation skips the wait, and the check for the active scene below decides the
      // outcome.
      while (operation && !operation->isDone()) {
        // Scale and offset map the load onto the bar. At progress 0.5 the main transition (1, 0.1)
        // reports 0.6 and the one via the empty scene (0.5, 0.6) reports 0.85; the cap catches
        // sums above 1.
        SceneLoaderBase::ChangeLoadProgress(std::min(operation->progress() * progress_scale + progress_offset, 1.0f));
        co_await engine::NextFrame{};
      }
      SceneLoaderBase::ChangeLoadProgress(1);
    } else {
      SceneLoaderBase::ChangeLoadProgress(1);
      engine::SceneManager::LoadScene(target, mode);
    }
    // A load asked for within a frame has run by the next one.
    bool ran = async;
    // An asynchronous load that left no loaded scene gives up at once, a synchronous one after one
    // more frame. A scene that is loaded but not yet active is tried again every frame, until the
    // load time-out at the latest.
    while (!SceneLoaderBase::IsSceneActive(target)) {
      ActivateLoaded(target);
      if (SceneLoaderBase::IsSceneActive(target)) break;
      if (ran && !engine::SceneManager::GetSceneByName(target).isLoaded()) break;
      ran = true;
      co_await engine::NextFrame{};
    }
    if (SceneLoaderBase::IsSceneActive(target)) co_return;

    const std::string first = SceneLoaderBase::first_scene();
    // No second try when this pass was already the fallback, or when the first scene is the one
    // that failed.
    if (!fallen_back && first != target && engine::SceneManager::IsInBuild(first)) {
      engine::Log::Error("SceneLoader: Scene " + Quoted(target) + " could not be loaded, so the switch goes to " +
                         Quoted(first) + " instead.");
      target = first;
      continue;
    }
    engine::Log::Error("SceneLoader: Scene " + Quoted(target) + " could not be loaded, so the switch ends in " +
                       Quoted(SceneLoaderBase::GetCurrentSceneName()) + ".");
    co_return;
  }
}

// --- TransitionHandlerMain ---

namespace {
TransitionMethod ResolveMethod(TransitionMethod method) {
  // Resolved at construction, so a later change of the loader's default does not affect a switch
  // already made.
  return method == TransitionMethod::Default ? SceneLoaderBase::transition_method() : method;
}
}  // namespace

TransitionHandlerMain::TransitionHandlerMain(float duration, TransitionMethod transition_type_,
                                             engine::LoadSceneMode scene_load_mode_)
    : TransitionHandler(duration), transition_type(ResolveMethod(transition_type_)), scene_load_mode(scene_load_mode_) {}

void TransitionHandlerMain::PrepareTransition() {
  // Without a fade there is no dark step to wait for: the event is raised by hand and the offers
  // are asked in the same call. The start time-out gives way to the load or ad time-out there.
  if (transition_type == TransitionMethod::None) {
    ServiceFade::CallEventBeganToGetDark();
    ScreenObscured();
    CheckAllOffers();
    return;
  }
  FadeToDark(Step(&TransitionHandlerMain::ChangeScene));
}

void TransitionHandlerMain::ChangeScene() {
  ScreenObscured();
  CheckAllOffers();
}

engine::EnumeratorPtr TransitionHandlerMain::LoadAction() { return Load(Self<TransitionHandlerMain>()).Share(); }

// The routine owns a reference through self, so the handler outlives its release by the loader.
engine::Routine TransitionHandlerMain::Load(std::shared_ptr<TransitionHandlerMain> self) {
  const bool tween = self->transition_type == TransitionMethod::Tween;
  if (tween && self->visible_loading_ui) ServiceFade::ShowLoadingUI();
  SceneLoaderBase::ChangeLoadProgress(0.01f);
  // Without a fade the loadables are not finished here and stay registered.
  if (self->handle_loadables && tween) co_await engine::Yield(SceneLoaderBase::LoadResourcesAction());

  // Read only now: an offer may have redirected the switch.
  std::string target = SceneLoaderBase::GetTargetSceneName();
  if (ResolveTarget(target)) {
    co_await LoadAndActivate(target, self->scene_load_mode, 1, 0.1f);
  } else {
    SceneLoaderBase::ChangeLoadProgress(1);
  }

  // The counterpart of PrepareTransition: with no fade to run, the visible event is raised by
  // hand.
  if (self->transition_type == TransitionMethod::None) {
    ServiceFade::CallEventBecameFullyVisible();
  } else {
    if (self->visible_loading_ui) ServiceFade::HideLoadingUI();
    ServiceFade::FadeScreen(0, self->fade_out_duration, nullptr, self->fade_color);
  }
  SceneLoaderBase::CompleteTransition(self.get());
}

// --- TransitionViaEmpty ---

TransitionViaEmpty::TransitionViaEmpty() : TransitionHandler(-1) {}

void TransitionViaEmpty::PrepareTransition() {
  FadeToDark(Step(&TransitionViaEmpty::SceneFaded));
}

void TransitionViaEmpty::SceneFaded() {
  ScreenObscured();
  // The unload counts as loading; the offers then hold or go on.
  ArmLoadTimeout();
  // Kept apart from loadAction, so that Complete can stop the unload as well.
  stepAction = RoutineHandler::Start(EmptyScene(Self<TransitionViaEmpty>()));
}

engine::Routine TransitionViaEmpty::EmptyScene(std::shared_ptr<TransitionViaEmpty> self) {
  if (self->visible_loading_ui) ServiceFade::ShowLoadingUI();
  SceneLoaderBase::ChangeLoadProgress(0.01f);
  engine::Scene leaving = engine::SceneManager::GetActiveScene();
  // Noted now because the offers are asked after the unload, when the current scene is no longer
  // the one being left.
  self->current_scene = leaving.name();
  // Created before the unload, so a scene remains when the old one is gone.
  engine::SceneManager::CreateScene(SceneLoaderBase::none_scene);
  engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(leaving);
  while (unload && !unload->isDone()) {
    // The unload fills the bar up to 0.5; the load goes on from 0.6.
    SceneLoaderBase::ChangeLoadProgress(unload->progress() * 0.5f);
    co_await engine::NextFrame{};
  }
  // This routine is still running. With the handle left set, a Complete reached from the offers
  // would stop it from within.
  self->stepAction = {};
  // The empty scene stays visible while an ad shows.
  if (self->AskOffers(self->current_scene) == OfferReply::ShowWithAds) ServiceFade::SetAlpha(0);
  SceneLoaderBase::TrySetPreviousSceneName(self->current_scene);
}

engine::EnumeratorPtr TransitionViaEmpty::LoadAction() { return Load(Self<TransitionViaEmpty>()).Share(); }

engine::Routine TransitionViaEmpty::Load(std::shared_ptr<TransitionViaEmpty> self) {
  // Covers the empty scene again if it was uncovered for an ad, so the load happens in the dark.
  ServiceFade::SetAlpha(1);
  if (self->handle_loadables) co_await engine::Yield(SceneLoaderBase::LoadResourcesAction());

  std::string target = SceneLoaderBase::GetTargetSceneName();
  if (ResolveTarget(target)) {
    co_await LoadAndActivate(target, engine::LoadSceneMode::Single, 0.5f, 0.6f);
  } else {
    SceneLoaderBase::ChangeLoadProgress(1);
  }

  if (self->visible_loading_ui) ServiceFade::HideLoadingUI();
  ServiceFade::FadeScreen(0, self->fade_out_duration, nullptr, self->fade_color);
  SceneLoaderBase::CompleteTransition(self.get());
}

// --- SimulationTransitionHandler ---

SimulationTransitionHandler::SimulationTransitionHandler(engine::Action screen_changed_, engine::Action show_ads_,
                                                         float override_duration)
    : TransitionHandler(override_duration), show_ads(std::move(show_ads_)), screen_changed(std::move(screen_changed_)) {
  visible_loading_ui = false;
  handle_loadables = true;
  fade_color = engine::Color::black();
}

void SimulationTransitionHandler::PrepareTransition() {
  // This transition loads no scene and asks no offers: it darkens, runs the caller's ad, finishes
  // the loadables, lightens and reports the change.
  FadeToDark(Step(&SimulationTransitionHandler::ScreenGotObscured));
}

void SimulationTransitionHandler::ScreenGotObscured() {
  ScreenObscured();
  if (!show_ads) {
    ContinueSwitchSceneAfterAd();
    return;
  }
  // Held before the call: an ad may close within it.
  HoldForAd();
  try {
    show_ads();
  } catch (const std::exception& e) {
    Utils::LogException(e, "SceneLoader: ShowAds Error:");
    // A failed ad may never report a close, so the switch goes on now instead of waiting for the
    // hold time-out. If the ad did close before it threw, need_start_load is already false and
    // this does nothing.
    ContinueSwitchSceneAfterAd();
  }
}

engine::EnumeratorPtr SimulationTransitionHandler::LoadAction() {
  return Load(Self<SimulationTransitionHandler>()).Share();
}

engine::Routine SimulationTransitionHandler::Load(std::shared_ptr<SimulationTransitionHandler> self) {
  bool shown = false;
  // Asked first so that the loading UI does not flash up when no loadable is waiting.
  if (self->handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
    if (self->visible_loading_ui) {
      ServiceFade::ShowLoadingUI();
      shown = true;
    }
    co_await engine::Yield(SceneLoaderBase::LoadResourcesAction());
  }
  // Completed before screen_changed runs, so the callback meets a finished switch. self keeps the
  // fade settings readable afterwards.
  SceneLoaderBase::CompleteTransition(self.get());
  if (shown) ServiceFade::HideLoadingUI();
  ServiceFade::FadeScreen(0, self->fade_out_duration, nullptr, self->fade_color);
  try {
    self->screen_changed();
  } catch (const std::exception& e) {
    // The switch is already complete and the fade under way, so a throwing callback is logged and
    // cannot leave the screen dark.
    Utils::LogException(e, "SceneLoader: OnScreenChanged Error:");
  }
}

}  // namespace QEV::SceneManagement
