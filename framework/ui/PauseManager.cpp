/*
 * Funnels user, ad and application events into the two-argument SetPause, which updates the flags
 * and the time scale and then tells the listeners. Subscribe connects the ad and application
 * events at start-up.
 */
#include "framework/ui/PauseManager.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/platform/Startup.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/app/ApplicationEventAgent.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/RoutineHandler.h"

namespace QEV {

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "PauseManager", &PauseManager::Subscribe);

// Ends by itself at the first step after the pause; SetPause has already restored the time scale
// by then.
bool PauseManager::UpdateTimeScale::MoveNext() {
  if (!paused) return false;
  engine::Time::SetTimeScale(0);
  return true;
}

void PauseManager::AddPauseListener(PauseListener listener) { pauseEvent += std::move(listener); }
void PauseManager::RemovePauseListener(const PauseListener& listener) { pauseEvent -= listener; }

void PauseManager::Subscribe() {
  AwakeStatic::Done<PauseManager>();
  AdsInterop::OnInterstitialShown += &AdShown;
  AdsInterop::OnRewardedShown += &AdShown;
  AdsInterop::OnInterstitialClosed() += &AdClosed;
  AdsInterop::OnRewardedClosed() += &AdClosed;
  ApplicationEventAgent::OnPause += &OnApplicationPause;
}

void PauseManager::SetPause(bool pause, bool save_state) {
  if (pause == paused) return;
  paused = pause;
  if (save_state) game_paused = pause;
  engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
  if (pause) RoutineHandler::Start(engine::EnumeratorPtr(std::make_shared<UpdateTimeScale>()));
  // Comes last, so a listener that asks IsPaused or reads the time scale sees the new state.
  pauseEvent.Invoke(pause);
}

void PauseManager::AdShown() {
  if (!game_paused) SetPause(true, false);
}

void PauseManager::AdClosed() {
  // A user's pause outlasts the ad: with game_paused set, closing the ad resumes nothing.
  if (!game_paused) SetPause(false, false);
}

void PauseManager::OnApplicationPause(bool pause) {
  // While an ad is shown, coming back to the foreground must not resume the game under it;
  // AdClosed does that.
  if (game_paused || AdsInterop::interstitial_shown() || AdsInterop::rewarded_shown()) return;
  SetPause(pause, false);
}

}  // namespace QEV
