#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/objects/SceneObject.h"

namespace engine {
namespace {

// How far the content reaches beyond the viewport (or this object) on an axis.
float Overhang(const ScrollRect& view, bool horizontalAxis) {
  const RectTransform* port = view.viewport() ? view.viewport().get() : view.gameObject().rectTransform();
  const Rect content = view.content()->rect();
  const Rect shown = port ? port->rect() : Rect{};
  return std::max(0.0f, horizontalAxis ? content.width - shown.width : content.height - shown.height);
}

}  // namespace

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  horizontalPosition_ = std::clamp(position, 0.0f, 1.0f);
  if (!content_) return;
  Vector2 at = content_->anchoredPosition();
  at.x = -horizontalPosition_ * Overhang(*this, true);
  content_->SetAnchoredPosition(at);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  verticalPosition_ = std::clamp(position, 0.0f, 1.0f);
  if (!content_) return;
  Vector2 at = content_->anchoredPosition();
  at.y = (1 - verticalPosition_) * Overhang(*this, false);
  content_->SetAnchoredPosition(at);
}

}  // namespace engine
