// The "BinocularsTwo" level scene.
#include "content/scenes/BinocularsLevel.h"
#include "content/scenes/Scenes.h"
#include "content/templates/BinocularsPanoramas.h"

namespace content::scenes {
namespace {

// Forest comes first and lake second, because the builder takes its panoramas in play order;
// swapping them reorders the level.
void BuildBinocularsTwo() { BuildBinocularsLevel({templates::kBinocularsForest, templates::kBinocularsLake}); }

const SceneBuilder reg("BinocularsTwo", &BuildBinocularsTwo);

}  // namespace
}  // namespace content::scenes
