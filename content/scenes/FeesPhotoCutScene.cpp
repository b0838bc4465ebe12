/*
 * Files the shared cutscene builder, instantiated for one script type, under its scene name.
 */
#include "content/scenes/CutScene.h"
#include "content/scenes/Scenes.h"

namespace content::scenes {

static SceneBuilder feesPhotoCutScene("FeesPhotoCutScene", &BuildCutScene<QEV::FeesPhotoCutScene>);

}  // namespace content::scenes
