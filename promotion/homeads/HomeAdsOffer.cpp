/*
 * Supplies the chest's scene name and interval to the base offer, and forces the chest on request
 * through the registered offer or a newly added one.
 */
#include "promotion/homeads/HomeAdsOffer.h"

#include <limits>
#include <memory>

#include "foundation/utils/EnumNames.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/Scenes.h"

namespace QEV::PopularNotify {

QEV_SCENE_OFFER(HomeAdsOffer);

std::string HomeAdsOffer::OfferScene() { return EnumToString(Scenes::HomeADSBox); }

float HomeAdsOffer::Interval(const std::string&) { return std::numeric_limits<float>::max(); }

void HomeAdsOffer::ForceShowNextScene() {
  using SceneManagement::SceneLoaderBase;
  if (std::shared_ptr<HomeAdsOffer> offer = SceneLoaderBase::FindOffer<HomeAdsOffer>()) {
    // Reusing the registered offer avoids adding a second one for the same scene.
    offer->is_force_show(true);
    return;
  }
  SceneLoaderBase::AddOffer(std::make_shared<HomeAdsOffer>(true));
}

}  // namespace QEV::PopularNotify
