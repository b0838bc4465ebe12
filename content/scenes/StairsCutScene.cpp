/*
 * Registers the cut scene "StairsCutScene", built by BuildCutScene instantiated with
 * QEV::StairsCutScene.
 */
#include "content/scenes/CutScene.h"
#include "content/scenes/Scenes.h"

namespace content::scenes {

static SceneBuilder stairsCutScene("StairsCutScene", &BuildCutScene<QEV::StairsCutScene>);

}  // namespace content::scenes
