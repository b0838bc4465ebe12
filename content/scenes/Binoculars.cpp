// The "Binoculars" level scene.
#include "content/scenes/BinocularsLevel.h"
#include "content/scenes/Scenes.h"
#include "content/templates/BinocularsPanoramas.h"

namespace content::scenes {
namespace {

void BuildBinoculars() {
  // The order here is the order in which BuildBinocularsLevel adds the backgrounds to the manager.
  BuildBinocularsLevel({templates::kBinocularsMeadow, templates::kBinocularsForest, templates::kBinocularsLake});
}

// Constructed during static initialisation, without an explicit call.
const SceneBuilder reg("Binoculars", &BuildBinoculars);

}  // namespace
}  // namespace content::scenes
