#pragma once
// The interstitial between two scenes: asked last of all offers during every
// scene switch. The pacing is AdsManager::ShowInterstitial's.
#include <set>
#include <string>

#include "framework/scenes/ISceneOffer.h"

namespace QEV::ADS::Core {

class InterstitialAdsBaseOffer : public ISceneOffer {
 public:
  // The lowest of the game's offers.
  int priority() override { return -300; }
  // No scenes listed: the offer takes no part in switches.
  bool IsEmpty() override { return ScenesList().empty(); }
  bool IsValid() override { return true; }
  // Skipped after a listed scene; otherwise asks for an interstitial and
  // answers ShowWithAds, shown or not (a refused show closes next frame).
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  // The scenes whose departure shows no interstitial.
  std::set<std::string> ScenesList() override = 0;
  // Never redirects a switch.
  std::string OfferScene() override { return {}; }

  virtual bool CanBeShown(const std::string& current_scene);
  // False: the interstitial obeys the pacing interval.
  virtual bool IsForceShow(const std::string& current_scene);
  // After a successful show.
  virtual void OnShow(const std::string& current_scene);
};

}  // namespace QEV::ADS::Core
