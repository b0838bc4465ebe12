#pragma once
// The game's home-ads chest offer: no scenes after which it shows by itself,
// so it shows only when forced, and once shown not again in this process
// unless forced again.
#include <set>
#include <string>

#include "promotion/homeads/HomeAdsBaseOffer.h"

namespace QEV::PopularNotify {

class HomeAdsOffer : public HomeAdsBaseOffer {
 public:
  HomeAdsOffer() : HomeAdsOffer(false) {}
  explicit HomeAdsOffer(bool is_force_show) : HomeAdsBaseOffer(is_force_show) {}

  std::string OfferScene() override;
  std::set<std::string> ScenesList() override { return home_ads_after_end; }
  float Interval(const std::string& current_scene) override;

  // Forces the chest at the next switch: the registered offer, or a new one.
  static void ForceShowNextScene();

 private:
  std::set<std::string> home_ads_after_end;
};

}  // namespace QEV::PopularNotify
