/*
 * Scrolls by shifting the content's anchored position, with the offset worked out from rectangles
 * measured afresh on each call. Drags and the late-phase pull-back go through one clamped move,
 * while the normalized setters place the content outright. The bar and the content drive each
 * other: a bar change moves the content, which then refreshes the bar without notifying, so the
 * two do not loop.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/objects/SceneObject.h"

namespace engine {

// The viewport and the content along one axis, in the canvas's units, from
// the left or bottom.
struct ScrollRect::Extent {
  bool valid = false;
  float viewStart = 0, viewLength = 0;
  float contentStart = 0, contentLength = 0;

  // How far the content reaches beyond the viewport.
  float overhang() const { return std::max(0.0f, contentLength - viewLength); }
  // Where the view stands, 0 with the content's start at the viewport's
  // start, 1 with its end at the viewport's end.
  float position() const { return (viewStart - contentStart) / overhang(); }
};

// Without content or a viewport rectangle the result stays invalid. Callers must check that, and
// that the overhang is above 0, before using position(), which divides by it.
ScrollRect::Extent ScrollRect::Measure(bool horizontalAxis) const {
  const RectTransform* port = viewport_ ? viewport_.get() : gameObject().rectTransform();
  if (!content_ || !port) return {};
  const Rect shown = port->worldRect();
  const Rect content = content_->worldRect();
  if (horizontalAxis) return {true, shown.x, shown.width, content.x, content.width};
  return {true, shown.y, shown.height, content.y, content.height};
}

namespace {

void Shift(RectTransform& content, bool horizontalAxis, float by) {
  // The late phase asks for a shift of 0 when the content is in place, so this spares a write each
  // frame.
  if (by == 0) return;
  Vector2 at = content.anchoredPosition();
  (horizontalAxis ? at.x : at.y) += by;
  content.SetAnchoredPosition(at);
}

}  // namespace

float ScrollRect::horizontalNormalizedPosition() const {
  const Extent e = Measure(true);
  return e.valid && e.overhang() > 0 ? std::clamp(e.position(), 0.0f, 1.0f) : horizontalPosition_;
}

float ScrollRect::verticalNormalizedPosition() const {
  const Extent e = Measure(false);
  return e.valid && e.overhang() > 0 ? std::clamp(e.position(), 0.0f, 1.0f) : verticalPosition_;
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  horizontalPosition_ = std::clamp(position, 0.0f, 1.0f);
  const Extent e = Measure(true);
  if (!e.valid || e.overhang() <= 0) return;
  // Solves position() for the content's start: with a view from 0 to 100 and content 300 long
  // starting at -50, position 1 wants the start at -200, a shift of -150.
  Shift(*content_, true, e.viewStart - horizontalPosition_ * e.overhang() - e.contentStart);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  verticalPosition_ = std::clamp(position, 0.0f, 1.0f);
  const Extent e = Measure(false);
  if (e.valid && e.overhang() > 0)
    Shift(*content_, false, e.viewStart - verticalPosition_ * e.overhang() - e.contentStart);
  UpdateScrollbar();
}

void ScrollRect::SetVerticalScrollbar(Ref<Scrollbar> bar) {
  const Delegate<void(float)> listener(this, &ScrollRect::OnScrollbarValue);
  // Unhooked before the bar is replaced, so linking the same bar again still leaves one listener.
  if (verticalScrollbar_) verticalScrollbar_->onValueChanged.Remove(listener);
  verticalScrollbar_ = bar;
  if (bar) bar->onValueChanged.Add(listener);
  UpdateScrollbar();
}

void ScrollRect::SetVerticalScrollbarVisibility(ScrollbarVisibility visibility) {
  verticalVisibility_ = visibility;
  UpdateScrollbar();
}

void ScrollRect::OnScrollbarValue(float value) {
  if (vertical_) SetVerticalNormalizedPosition(value);
}

void ScrollRect::MoveWithinEnds(bool horizontalAxis, float by) {
  if (!(horizontalAxis ? horizontal_ : vertical_)) return;
  const Extent e = Measure(horizontalAxis);
  if (!e.valid || e.overhang() <= 0) return;
  // Clamped as a shift, so a move that stays within the ends is exact.
  const float toEnd = e.viewStart - e.contentStart;
  // For a view from 0 to 100 over content 300 long starting at -50, the shift may run from -150 to
  // 50. If the content starts at 20, the range is -220 to -20, so a shift of 0 becomes -20.
  Shift(*content_, horizontalAxis, std::clamp(by, toEnd - e.overhang(), toEnd));
}

void ScrollRect::UpdateScrollbar() {
  Scrollbar* bar = verticalScrollbar_.get();
  if (!bar) return;
  const Extent e = Measure(false);
  const bool overhangs = e.valid && e.overhang() > 0;
  if (verticalVisibility_ == ScrollbarVisibility::AutoHide && bar->gameObject().activeSelf() != overhangs)
    bar->gameObject().SetActive(overhangs);
  bar->SetSize(e.valid && e.contentLength > 0 ? std::min(1.0f, e.viewLength / e.contentLength) : 1.0f);
  bar->SetValueWithoutNotify(verticalNormalizedPosition());
}

void ScrollRect::LateUpdate() {
  MoveWithinEnds(true, 0);
  MoveWithinEnds(false, 0);
  UpdateScrollbar();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  dragging_ = static_cast<bool>(content_);
  if (!dragging_) return;
  dragStartContent_ = content_->anchoredPosition();
  dragStartPointer_ = eventData.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !content_) return;
  // Measured from the drag's start and not from the last event, so a pointer that overshoots an
  // end must come back that far before the content moves again.
  const Vector2 wanted = dragStartContent_ + (eventData.position - dragStartPointer_);
  const Vector2 at = content_->anchoredPosition();
  MoveWithinEnds(true, wanted.x - at.x);
  MoveWithinEnds(false, wanted.y - at.y);
  UpdateScrollbar();
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

}  // namespace engine
