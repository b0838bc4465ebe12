/*
 * Registers the cut scene "SpecialThingsCutScene", built by BuildCutScene instantiated with
 * QEV::SpecialThingsCutScene.
 */
#include "content/scenes/CutScene.h"
#include "content/scenes/Scenes.h"

namespace content::scenes {

static SceneBuilder specialThingsCutScene("SpecialThingsCutScene", &BuildCutScene<QEV::SpecialThingsCutScene>);

}  // namespace content::scenes
