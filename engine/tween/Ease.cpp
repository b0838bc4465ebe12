#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::OutBack: {
      constexpr float overshoot = 1.70158f;
      const float u = t - 1;
      return 1 + u * u * ((overshoot + 1) * u + overshoot);
    }
    case Ease::OutElastic: {
      // A decaying swing around the end with a period of 0.3 of the run.
      constexpr float period = 0.3f;
      constexpr float twoPi = 2 * std::numbers::pi_v<float>;
      return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * twoPi / period) + 1;
    }
  }
  return t;
}

}  // namespace engine::tween
