#pragma once
// Easing curves: progress 0..1 in, shaped progress out (back and elastic
// curves leave 0..1 on the way and land on 1).
#include <cstdint>

namespace engine::tween {

enum class Ease : uint8_t { Linear, OutQuad, OutBack, OutElastic };

// The curve a tween takes when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine::tween
