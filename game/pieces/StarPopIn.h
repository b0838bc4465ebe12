#pragma once
// The pop-in of one result star: the coin sound, the star lit white, a turn
// from upside down back to its rotation, and a scale from 0.1 up to
// (`scale`, `scale`, 0). The routine ends when the scale does.
#include "engine/objects/Transform.h"
#include "engine/routines/Routine.h"

namespace QEV {

inline constexpr const char* kStarSound = "moneta";

engine::Routine PopInStar(engine::Transform& star, float scale);

}  // namespace QEV
