/*
 * Fills a set with the names of seven cutscenes once, at construction. ScenesList returns that set
 * by value, so a caller changing its copy does not affect the offer.
 */
#include "game/world/SleeplessSceneOffer.h"

#include "foundation/utils/Utils.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/Scenes.h"

namespace QEV::SceneManagement {

QEV_SCENE_OFFER(SleeplessSceneOffer);

SleeplessSceneOffer::SleeplessSceneOffer() {
  for (Scenes scene : {Scenes::StairsCutScene, Scenes::NecessaryThingsCutScene, Scenes::FeesPhotoCutScene,
                       Scenes::SpecialThingsCutScene, Scenes::TripCutScene, Scenes::BinocularsCutScene,
                       Scenes::LandscapePhotoCutScene})
    Utils::Add(slepless_scenes, scene);
}

}  // namespace QEV::SceneManagement
