#pragma once
// Small arithmetic helpers of the game.
#include "engine/core/Math.h"

namespace Extensions {

class MathExtensions {
 public:
  MathExtensions() = delete;

  // The time to cover the distance from `start` to `end` at `speed` per second.
  static float GetTimeBySpeed(engine::Vector3 start, engine::Vector3 end, float speed) {
    return engine::Vector3::Distance(start, end) / speed;
  }
  // `value` clamped to [min, max]: first raised to `min`, then lowered to
  // `max` (so `max` wins when the bounds are crossed).
  static float Normalize(float value, float min = 0, float max = 1) { return Bound(value, min, max); }
  static int Normalize(int value, int min, int max) { return Bound(value, min, max); }

 private:
  template <class T>
  static T Bound(T value, T min, T max) {
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
  }
};

}  // namespace Extensions
