#pragma once
// The scenes the benchmarks measure, shared by the micro-benchmarks and the
// figures table. Each builder makes its objects in the active scene and
// returns the roots; Teardown destroys them again.
//
// The synthetic scene: a tile of the size the busiest levels reach, laid out
// `scale` times side by side so that a bigger scene keeps the same density.
// One tile is 999 objects: 300 moved by running tweens, 150 static triggers
// and 50 kinematic catchers riding through them, 50 animators looping a
// state that poses a child, 20 skeletons queuing animations, and idle
// objects; the scene adds one camera.
//
// The look scenes, for what the automatic player's look and the pointer's
// queries cost as a screen fills up: N buttons on a screen canvas, or N
// clickable colliders in a camera's view, each among 500 other objects.
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/SceneObject.h"

namespace bench {

std::vector<engine::SceneObject*> BuildSyntheticScene(int scale = 1);
// The screen's 1280x720, a canvas with a graphic raycaster and `count`
// buttons with an image, 70 pixels apart in rows of 16; one frame has run.
std::vector<engine::SceneObject*> BuildButtons(int count);
// A camera seeing a grid of `count` box colliders one unit apart (up to
// 1,000 of them in view), each with a component that takes clicks; one frame
// has run.
std::vector<engine::SceneObject*> BuildClickableColliders(int count);
// The centre of the collider `index` of BuildClickableColliders.
engine::Vector2 ClickableCentre(int index);

// Destroys the roots and runs a frame, so the world stands empty again.
void Teardown(std::vector<engine::SceneObject*>& roots);

}  // namespace bench
