// The "BinocularsOne" level scene.
#include "content/scenes/BinocularsLevel.h"
#include "content/scenes/Scenes.h"
#include "content/templates/BinocularsPanoramas.h"

namespace content::scenes {
namespace {

// The braces make a list of one entry, so this scene plays the meadow panorama alone.
void BuildBinocularsOne() { BuildBinocularsLevel({templates::kBinocularsMeadow}); }

// Constructing this constant files the builder under its scene name, ready for RegisterGameScenes.
const SceneBuilder reg("BinocularsOne", &BuildBinocularsOne);

}  // namespace
}  // namespace content::scenes
