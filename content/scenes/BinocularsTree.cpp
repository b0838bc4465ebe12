// The "BinocularsTree" level scene.
#include "content/scenes/BinocularsLevel.h"
#include "content/scenes/Scenes.h"
#include "content/templates/BinocularsPanoramas.h"

namespace content::scenes {
namespace {

void BuildBinocularsTree() {
  // The list is the play order: lake first, then meadow, then forest, so moving an entry changes
  // when it is played.
  BuildBinocularsLevel({templates::kBinocularsLake, templates::kBinocularsMeadow, templates::kBinocularsForest});
}

const SceneBuilder reg("BinocularsTree", &BuildBinocularsTree);

}  // namespace
}  // namespace content::scenes
