/*
 * Turns ad reports into the signals that end a full-screen show. The base manager handles each
 * report first; the interop layer is told next, and ScreenReleased comes last.
 */
#include "ads/mediation/FullScreenManagers.h"

#include "ads/core/AdsManager.h"
#include "foundation/ads/AdsInterop.h"

namespace QEV::ADS::Core {

void InterstitialManager::OnFailedToLoad(const AgentPtr& agent) {
  // Read before the base handler runs, so the answer reflects the moment of the report.
  const bool on_screen = IsActive(agent.get());
  AdBaseManager::OnFailedToLoad(agent);
  if (!on_screen) return;
  active_index = -1;
  AdsInterop::InterstitialClosed();
  ScreenReleased();
}

bool InterstitialManager::OnClosed(const AgentPtr& agent) {
  if (!AdBaseManager::OnClosed(agent)) return false;
  // The shown flag is read before InterstitialClosed reports the close.
  if (AdsInterop::interstitial_shown()) AdsManager::ResetLastInterstitialTime();
  AdsInterop::InterstitialClosed();
  ScreenReleased();
  return true;
}

void RewardedManager::ReleaseRewarded() {
  AdsManager::RewardedClosed();
  AdsInterop::RewardedClosed();
}

void RewardedManager::OnFailedToLoad(const AgentPtr& agent) {
  const bool on_screen = IsActive(agent.get());
  AdBaseManager::OnFailedToLoad(agent);
  if (!on_screen) return;
  active_index = -1;
  ReleaseRewarded();
  ScreenReleased();
}

void RewardedManager::OnCompleted(const AgentPtr& agent) {
  // A completion from a slot that is not on screen earns no reward.
  if (!IsActive(agent.get())) return;
  AdBaseManager::OnCompleted(agent);
  AdsManager::RewardedComplete();
  AdsInterop::RewardedCompleted();
}

bool RewardedManager::OnClosed(const AgentPtr& agent) {
  if (!AdBaseManager::OnClosed(agent)) return false;
  ReleaseRewarded();
  ScreenReleased();
  return true;
}

}  // namespace QEV::ADS::Core
