#pragma once
// Small helpers for UI rectangles.
#include <initializer_list>

#include "engine/core/Math.h"
#include "engine/objects/Transform.h"

namespace QEV {

class RectTransformUtils {
 public:
  RectTransformUtils() = delete;

  // Moves the pivot to the centre and shifts the anchored position by the
  // pivot's move × size delta × local scale, so the rectangle stays in place.
  static void CenterPivot(engine::RectTransform& rect);

  // The component-wise product of the vectors; (1, 1) for none.
  static engine::Vector2 MultiplyV2(std::initializer_list<engine::Vector2> vectors);
  template <class... V>
  static engine::Vector2 MultiplyV2(V... vectors) {
    return MultiplyV2({engine::Vector2(vectors)...});
  }
};

}  // namespace QEV
