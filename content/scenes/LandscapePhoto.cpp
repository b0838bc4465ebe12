// The "LandscapePhoto" level scene: the meadow, panned over.
#include "content/scenes/PhotoHunt.h"
#include "content/scenes/Scenes.h"
#include "content/templates/PhotoLevels.h"

namespace content::scenes {
namespace {

void BuildLandscapePhoto() {
  BuildPhotoHunt({templates::kPhotoLandscape, kLandscapePhotoLevel, kLandscapePhotoTime, true});
}

const SceneBuilder reg("LandscapePhoto", &BuildLandscapePhoto);

}  // namespace
}  // namespace content::scenes
