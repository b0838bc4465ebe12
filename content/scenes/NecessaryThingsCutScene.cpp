/*
 * Registers the builder of one story scene under its scene name.
 */
#include "content/scenes/CutScene.h"
#include "content/scenes/Scenes.h"

namespace content::scenes {

static SceneBuilder necessaryThingsCutScene("NecessaryThingsCutScene", &BuildCutScene<QEV::NecessaryThingsCutScene>);

}  // namespace content::scenes
