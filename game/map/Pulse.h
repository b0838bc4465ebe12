#pragma once
// The map's endless pulse that points at what to tap next: the scale goes to
// 1.25 and back, 0.8 s each way. It belongs to the transform and dies with it.
#include "engine/objects/Transform.h"
#include "engine/tween/Tween.h"

namespace QEV::MapPulse {

inline constexpr float scale = 1.25f;
inline constexpr float duration = 0.8f;

engine::tween::Tween Start(engine::Transform& transform);

}  // namespace QEV::MapPulse
