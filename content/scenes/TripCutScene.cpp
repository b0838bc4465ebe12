/*
 * Constructs a static SceneBuilder that ties "TripCutScene" to its build function.
 */
#include "content/scenes/CutScene.h"
#include "content/scenes/Scenes.h"

namespace content::scenes {

static SceneBuilder tripCutScene("TripCutScene", &BuildCutScene<QEV::TripCutScene>);

}  // namespace content::scenes
