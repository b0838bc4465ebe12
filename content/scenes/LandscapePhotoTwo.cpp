// The "LandscapePhotoTwo" level scene: the hills, panned over.
#include "content/scenes/PhotoHunt.h"
#include "content/scenes/Scenes.h"
#include "content/templates/PhotoLevels.h"

namespace content::scenes {
namespace {

void BuildLandscapePhotoTwo() {
  BuildPhotoHunt({templates::kPhotoLandscapeTwo, kLandscapePhotoLevel, kLandscapePhotoTime, true});
}

const SceneBuilder reg("LandscapePhotoTwo", &BuildLandscapePhotoTwo);

}  // namespace
}  // namespace content::scenes
