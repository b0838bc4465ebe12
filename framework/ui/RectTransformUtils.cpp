/*
 * Recentres a rectangle's pivot and makes up for the move with a component-wise product.
 */
#include "framework/ui/RectTransformUtils.h"

namespace QEV {

void RectTransformUtils::CenterPivot(engine::RectTransform& rect) {
  const engine::Vector2 centre{0.5f, 0.5f};
  const engine::Vector3 scale = rect.localScale();
  // Needs the old pivot, so it comes before SetPivot. Pivot (0, 1), size 200 × 100 and scale 1
  // give a shift of (100, -50).
  const engine::Vector2 shift = MultiplyV2(centre - rect.pivot(), rect.sizeDelta(), engine::Vector2{scale.x, scale.y});
  rect.SetPivot(centre);
  rect.SetAnchoredPosition(rect.anchoredPosition() + shift);
}

engine::Vector2 RectTransformUtils::MultiplyV2(std::initializer_list<engine::Vector2> vectors) {
  engine::Vector2 product{1, 1};
  for (const engine::Vector2& v : vectors) product = product.Scale(v);
  return product;
}

}  // namespace QEV
