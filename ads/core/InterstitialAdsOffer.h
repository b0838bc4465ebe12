#pragma once
// The game's interstitial offer: none after the menu, the rate dialogue and
// the home-ads chest (nor after the empty scene "None").
#include <set>
#include <string>

#include "ads/core/InterstitialAdsBaseOffer.h"

namespace QEV::SceneManagement {

class InterstitialAdsOffer : public ADS::Core::InterstitialAdsBaseOffer {
 public:
  InterstitialAdsOffer();
  std::set<std::string> ScenesList() override { return not_allowed_interstitial; }

 private:
  std::set<std::string> not_allowed_interstitial;
};

}  // namespace QEV::SceneManagement
