/*
 * Fills the exclusion set once, in the constructor, so that the inherited CanBeShown refuses a
 * switch that leaves one of these scenes.
 */
#include "ads/core/InterstitialAdsOffer.h"

#include "foundation/utils/Utils.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/Scenes.h"

namespace QEV::SceneManagement {

QEV_SCENE_OFFER(InterstitialAdsOffer);

InterstitialAdsOffer::InterstitialAdsOffer() {
  for (Scenes scene : {Scenes::None, Scenes::MainMenu, Scenes::RateMeScene, Scenes::HomeADSBox})
    Utils::Add(not_allowed_interstitial, scene);
}

}  // namespace QEV::SceneManagement
