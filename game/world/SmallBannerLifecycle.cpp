#include "game/world/SmallBannerLifecycle.h"

#include <memory>

#include "engine/platform/Startup.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/utils/Utils.h"
#include "framework/scenes/Scenes.h"

namespace QEV::ADS {
namespace {

// The game's lifecycle lives as long as the process; it is never destroyed,
// so it never outlives the registries it is listed in.
SmallBannerLifecycle* instance = nullptr;

}  // namespace

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "SmallBannerLifecycle::StaticAwake",
              &SmallBannerLifecycle::StaticAwake);

SmallBannerLifecycle::SmallBannerLifecycle() {
  for (Scenes scene :
       {Scenes::MainMenu, Scenes::RateMeScene, Scenes::HomeADSBox, Scenes::Map, Scenes::OllopRoom, Scenes::GRunner,
        Scenes::DadRoom, Scenes::StairsCutScene, Scenes::Stairs, Scenes::NecessaryThingsCutScene,
        Scenes::FeesPhotoCutScene, Scenes::FeesPhoto, Scenes::SpecialThingsCutScene, Scenes::TripCutScene,
        Scenes::BinocularsCutScene, Scenes::BinocularsTree, Scenes::BinocularsTwo, Scenes::BinocularsOne,
        Scenes::LandscapePhotoCutScene, Scenes::LandscapePhoto, Scenes::LandscapePhotoTwo,
        Scenes::LandscapePhotoTree, Scenes::PremiumGame})
    Utils::Add(not_allowed_scenes, scene);
}

void SmallBannerLifecycle::StaticAwake() {
  AwakeStatic::Done<SmallBannerLifecycle>();
  // The old one unregisters only once the new one has taken its place.
  SmallBannerLifecycle* previous = instance;
  instance = new SmallBannerLifecycle();
  delete previous;
}

bool SmallBannerLifecycle::IsVisibleOnScene(const std::string& scene) { return !not_allowed_scenes.contains(scene); }

}  // namespace QEV::ADS
