#pragma once
// A view that scrolls its content rectangle inside a viewport (the viewport
// when set, else this object's rectangle).
//
// Where the content reaches beyond the viewport on a scrolling axis, the view
// keeps it between its ends (its top edge no lower than the viewport's top,
// its bottom edge no higher than the viewport's bottom; the same sideways),
// pulling back content that code placed beyond them at the frame's late
// phase. A drag on the view or on anything in it that does not take drags
// itself moves the content with the pointer: the point pressed stays under
// the pointer, up to the ends; the content stops where it is let go.
//
// A vertical scroll bar, when linked, shows the visible share of the content
// as its handle's size and where the view stands as its value, moved with
// the content; moving the bar scrolls the content. In the AutoHide mode the
// bar's object is active only while the content reaches beyond the viewport.
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class ScrollbarVisibility { Permanent, AutoHide };

  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  Ref<RectTransform> viewport() const { return viewport_; }
  void SetViewport(Ref<RectTransform> viewport) { viewport_ = viewport; }
  Ref<RectTransform> content() const { return content_; }
  void SetContent(Ref<RectTransform> content) { content_ = content; }

  Ref<Scrollbar> verticalScrollbar() const { return verticalScrollbar_; }
  // Links the bar (null unlinks), leaving the one linked before, and brings
  // it in step with the content at once.
  void SetVerticalScrollbar(Ref<Scrollbar> bar);
  ScrollbarVisibility verticalScrollbarVisibility() const { return verticalVisibility_; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility);

  // Where the view stands over its content, 0 to 1 (clamped): horizontally 0
  // shows the left end; vertically 1 shows the top. Read from the content's
  // place where it reaches beyond the viewport, else the last value set.
  // Setting one moves the content by that share of how far it overhangs the
  // viewport.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;

 private:
  struct Extent;
  Extent Measure(bool horizontalAxis) const;
  // Moves the content by `by` on the axis when it scrolls there and reaches
  // beyond the viewport, stopping at the ends (0 pulls it back between them).
  void MoveWithinEnds(bool horizontalAxis, float by);
  void UpdateScrollbar();
  void OnScrollbarValue(float value);

  bool horizontal_ = true;
  bool vertical_ = true;
  Ref<RectTransform> viewport_;
  Ref<RectTransform> content_;
  float horizontalPosition_ = 0;
  float verticalPosition_ = 1;
  Ref<Scrollbar> verticalScrollbar_;
  ScrollbarVisibility verticalVisibility_ = ScrollbarVisibility::Permanent;
  // The drag under way: the content's anchored position and the pointer
  // where it began.
  bool dragging_ = false;
  Vector2 dragStartContent_;
  Vector2 dragStartPointer_;
};

}  // namespace engine
