#include "ads/mediation/FullScreenManagers.h"

#include "ads/core/AdsManager.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV::ADS::Core {

void InterstitialManager::OnFailedToLoad(const AgentPtr& agent) {
  const bool on_screen = IsActive(agent.get());
  AdBaseManager::OnFailedToLoad(agent);
  if (!on_screen) return;
  active_index = -1;
  AdsInterop::InterstitialClosed();
}

bool InterstitialManager::OnClosed(const AgentPtr& agent) {
  if (!AdBaseManager::OnClosed(agent)) return false;
  if (AdsInterop::interstitial_shown()) AdsManager::ResetLastInterstitialTime();
  AdsInterop::InterstitialClosed();
  return true;
}

void InterstitialManager::Retire() {
  const bool on_screen = !retired() && active_index >= 0;
  AdBaseManager::Retire();
  // The newer order dropped the ad on screen: it will never report its close.
  if (on_screen) NextFrameCall::Add(&AdsInterop::InterstitialClosed);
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
}

void RewardedManager::OnCompleted(const AgentPtr& agent) {
  if (!IsActive(agent.get())) return;
  AdBaseManager::OnCompleted(agent);
  AdsManager::RewardedComplete();
  AdsInterop::RewardedCompleted();
}

bool RewardedManager::OnClosed(const AgentPtr& agent) {
  if (!AdBaseManager::OnClosed(agent)) return false;
  ReleaseRewarded();
  return true;
}

void RewardedManager::Retire() {
  const bool on_screen = !retired() && active_index >= 0;
  AdBaseManager::Retire();
  if (on_screen) NextFrameCall::Add(&RewardedManager::ReleaseRewarded);
}

}  // namespace QEV::ADS::Core
