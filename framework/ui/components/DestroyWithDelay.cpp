/*
 * Schedules the destruction once, in Start, with `seconds` as the delay.
 */
#include "framework/ui/components/DestroyWithDelay.h"

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"

namespace QEV {

void DestroyWithDelay::Start() { engine::Destroy(&gameObject(), seconds); }

}  // namespace QEV
