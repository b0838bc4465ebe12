/*
 * Ties a scene name to the shared cutscene builder, instantiated for one type.
 */
#include "content/scenes/CutScene.h"
#include "content/scenes/Scenes.h"

namespace content::scenes {

static SceneBuilder binocularsCutScene("BinocularsCutScene", &BuildCutScene<QEV::BinocularsCutScene>);

}  // namespace content::scenes
