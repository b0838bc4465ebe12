#pragma once
// The managers of the two full-screen ad types. A show that fails for the ad
// on screen and a close of the ad on screen release whoever waits for the
// close (the scene loader, a rewarded caller), also after a newer order has
// retired the manager; a report of any other slot raises nothing.
#include "ads/mediation/AdBaseManager.h"

namespace QEV::ADS::Core {

class InterstitialManager : public AdBaseManager {
 public:
  InterstitialManager() : AdBaseManager(AdType::Interstitial) {}
  void OnFailedToLoad(const AgentPtr& agent) override;
  bool OnClosed(const AgentPtr& agent) override;
};

class RewardedManager : public AdBaseManager {
 public:
  RewardedManager() : AdBaseManager(AdType::Rewarded) {}
  float GetRequestInterval() const override { return AdBaseManager::GetRequestInterval() * 1.5f; }
  void OnFailedToLoad(const AgentPtr& agent) override;
  void OnCompleted(const AgentPtr& agent) override;
  bool OnClosed(const AgentPtr& agent) override;

 private:
  static void ReleaseRewarded();
};

}  // namespace QEV::ADS::Core
