// The "FeesPhoto" level scene: the room where the family packs for the trip.
#include "content/scenes/PhotoHunt.h"
#include "content/scenes/Scenes.h"
#include "content/templates/PhotoLevels.h"

namespace content::scenes {
namespace {

void BuildFeesPhoto() { BuildPhotoHunt({templates::kPhotoFees, kFeesPhotoLevel, kFeesPhotoTime, false}); }

const SceneBuilder reg("FeesPhoto", &BuildFeesPhoto);

}  // namespace
}  // namespace content::scenes
