/*
 * Keeps a value and a size, both held within 0 to 1, and turns them into anchors on the handle.
 * The setters here end by placing the handle again. A drag records the value and pointer it began
 * with, and later events derive the value from those two, so rounding does not build up.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/CachedCast.h"
#include "engine/objects/SceneObject.h"

namespace engine {
namespace {

bool Reversed(Scrollbar::Direction direction) {
  return direction == Scrollbar::Direction::RightToLeft || direction == Scrollbar::Direction::TopToBottom;
}

}  // namespace

void Scrollbar::SetHandleRect(Ref<RectTransform> handle) {
  handleRect_ = handle;
  UpdateHandle();
}

void Scrollbar::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateHandle();
}

void Scrollbar::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping, so pushing past an end already reached tells nobody.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  UpdateHandle();
}

void Scrollbar::SetSize(float size) {
  size_ = std::clamp(size, 0.0f, 1.0f);
  UpdateHandle();
}

void Scrollbar::UpdateHandle() {
  if (!handleRect_) return;
  const float free = 1 - size_;
  // With size 0.2 and value 0.25, free is 0.8 and the handle spans 0.2 to 0.4, or 0.6 to 0.8 when
  // reversed.
  const float start = (Reversed(direction_) ? 1 - value_ : value_) * free;
  if (vertical()) {
    handleRect_->SetAnchorMin({0, start});
    handleRect_->SetAnchorMax({1, start + size_});
  } else {
    handleRect_->SetAnchorMin({start, 0});
    handleRect_->SetAnchorMax({start + size_, 1});
  }
}

float Scrollbar::Travel() const {
  const RectTransform* bar = handleRect_ ? CachedCast<RectTransform>(handleRect_->parent()) : nullptr;
  if (!bar) bar = gameObject().rectTransform();
  if (!bar) return 0;
  const Rect r = bar->rect();
  return (vertical() ? r.height : r.width) * (1 - size_);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  dragging_ = false;
  if (!AcceptsPress() || !handleRect_ || Travel() <= 0) return;
  if (!handleRect_->worldRect().Contains(eventData.pressPosition)) return;
  dragging_ = true;
  dragStartValue_ = value_;
  dragStartPointer_ = eventData.pressPosition;
  // Applies the distance already moved between the press and the start of the drag.
  OnDrag(eventData);
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !AcceptsPress()) return;
  const float travel = Travel();
  if (travel <= 0) return;
  const Vector2 moved = eventData.position - dragStartPointer_;
  // On a bar 200 long with size 0.2 the travel is 160, so moving 40 changes the value by 0.25.
  const float along = (vertical() ? moved.y : moved.x) / travel;
  SetValue(dragStartValue_ + (Reversed(direction_) ? -along : along));
}

void Scrollbar::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

}  // namespace engine
