/*
 * Defines an empty builder: building this scene creates no objects.
 */
#include "content/scenes/Scenes.h"

namespace content::scenes {

void BuildInitScene() {}

}  // namespace content::scenes
