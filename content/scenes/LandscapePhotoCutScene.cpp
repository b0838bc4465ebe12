/*
 * Registers the cutscene by name, using the shared builder template.
 */
#include "content/scenes/CutScene.h"
#include "content/scenes/Scenes.h"

namespace content::scenes {

static SceneBuilder landscapePhotoCutScene("LandscapePhotoCutScene", &BuildCutScene<QEV::LandscapePhotoCutScene>);

}  // namespace content::scenes
