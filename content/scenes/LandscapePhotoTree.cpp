// The "LandscapePhotoTree" level scene: the riverside, panned over.
#include "content/scenes/PhotoHunt.h"
#include "content/scenes/Scenes.h"
#include "content/templates/PhotoLevels.h"

namespace content::scenes {
namespace {

void BuildLandscapePhotoTree() {
  BuildPhotoHunt({templates::kPhotoLandscapeTree, kLandscapePhotoLevel, kLandscapePhotoTime, true});
}

const SceneBuilder reg("LandscapePhotoTree", &BuildLandscapePhotoTree);

}  // namespace
}  // namespace content::scenes
