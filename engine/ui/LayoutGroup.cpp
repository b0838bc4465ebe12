/*
 * Computes equal shares of the group's rectangle for its active children and writes them as
 * anchors, pivot, size and position. Child order sets the order in the row or column, and each
 * call overwrites those values.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"

namespace engine {

void LayoutGroup::SetLayout() {
  RectTransform* self = gameObject().rectTransform();
  if (!self) return;
  std::vector<RectTransform*> children;
  for (int i = 0; i < transform().childCount(); ++i) {
    Transform* child = transform().GetChild(i);
    if (auto* rect = dynamic_cast<RectTransform*>(child); rect && rect->gameObject().activeSelf()) children.push_back(rect);
  }
  if (children.empty()) return;
  const Rect area = self->rect();
  const auto n = static_cast<float>(children.size());
  const auto left = static_cast<float>(padding_.left), right = static_cast<float>(padding_.right);
  const auto top = static_cast<float>(padding_.top), bottom = static_cast<float>(padding_.bottom);
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* child = children[i];
    const auto k = static_cast<float>(i);
    if (horizontal_) {
      // In a width of 360 with margins of 10, spacing 20 and three children, each gets (360 - 20 -
      // 40) / 3 = 100, placed at 10, 130 and 250. Too little room gives 0, not a negative width.
      const float width = std::max(0.0f, (area.width - left - right - spacing_ * (n - 1)) / n);
      child->SetAnchorMin({0, 0});
      child->SetAnchorMax({0, 1});
      child->SetPivot({0, 0.5f});
      child->SetSizeDelta({width, -(top + bottom)});
      child->SetAnchoredPosition({left + k * (width + spacing_), (bottom - top) / 2});
    } else {
      const float height = std::max(0.0f, (area.height - top - bottom - spacing_ * (n - 1)) / n);
      child->SetAnchorMin({0, 1});
      child->SetAnchorMax({1, 1});
      child->SetPivot({0.5f, 1});
      // The anchors span the parent's full width, so the size delta is what the margins take away,
      // and half their difference recentres the child.
      child->SetSizeDelta({-(left + right), height});
      child->SetAnchoredPosition({(left - right) / 2, -(top + k * (height + spacing_))});
    }
  }
}

}  // namespace engine
