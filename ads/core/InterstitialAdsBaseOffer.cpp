/*
 * Answers a scene switch from the scene being left; the target scene plays no part. CanBeShown
 * filters, IsForceShow supplies the flag for AdsManager, and OnShow runs only if the interstitial
 * call returns true.
 */
#include "ads/core/InterstitialAdsBaseOffer.h"

#include "ads/core/AdsManager.h"

namespace QEV::ADS::Core {

OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& current_scene, const std::string&) {
  if (!CanBeShown(current_scene)) return OfferReply::Skipped;
  if (AdsManager::ShowInterstitial(IsForceShow(current_scene))) OnShow(current_scene);
  return OfferReply::ShowWithAds;
}

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& current_scene) {
  return !ScenesList().contains(current_scene);
}

bool InterstitialAdsBaseOffer::IsForceShow(const std::string&) { return false; }

void InterstitialAdsBaseOffer::OnShow(const std::string&) {}

}  // namespace QEV::ADS::Core
