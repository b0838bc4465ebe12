#pragma once
// The managers of the two full-screen ad types. A show that fails for the ad
// on screen, a close of the ad on screen, and the retirement of a manager
// whose ad is on screen all release whoever waits for the close (the scene
// loader, a rewarded caller); a report of any other slot raises nothing.
#include "ads/mediation/AdBaseManager.h"

namespace QEV::ADS::Core {

class InterstitialManager : public AdBaseManager {
 public:
  InterstitialManager() : AdBaseManager(AdType::Interstitial) {}
  void OnFailedToLoad(const AgentPtr& agent) override;
  bool OnClosed(const AgentPtr& agent) override;
  void Retire() override;
};

class RewardedManager : public AdBaseManager {
 public:
  RewardedManager() : AdBaseManager(AdType::Rewarded) {}
  float GetRequestInterval() const override { return AdBaseManager::GetRequestInterval() * 1.5f; }
  void OnFailedToLoad(const AgentPtr& agent) override;
  void OnCompleted(const AgentPtr& agent) override;
  bool OnClosed(const AgentPtr& agent) override;
  void Retire() override;

 private:
  static void ReleaseRewarded();
};

}  // namespace QEV::ADS::Core
