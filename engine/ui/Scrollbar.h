#pragma once
// A bar with a handle that slides along it. The value (0 to 1) places the
// handle from one end of the bar to the other; the size (0 to 1) is the
// handle's share of the bar's length. The handle is placed by its anchors
// in its parent's rectangle: along the axis by the value and size, across it
// over the whole breadth.
//
// A drag that begins on the handle moves it with the pointer: the point of
// the handle that was pressed stays under the pointer, up to the ends of the
// bar. A drag begun on the bar beside the handle does nothing.
#include "engine/core/Event.h"
#include "engine/objects/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Scrollbar final : public Selectable, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Where the handle stands at value 0 and where it goes as the value grows.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Heard when the value changes, by a drag or by SetValue.
  Event<float> onValueChanged;

  Ref<RectTransform> handleRect() const { return handleRect_; }
  void SetHandleRect(Ref<RectTransform> handle);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  bool vertical() const { return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom; }

  float value() const { return value_; }
  // Clamped to 0 to 1; raises onValueChanged when the value changes.
  void SetValue(float value);
  // The same without telling the listeners.
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  // Clamped to 0 to 1.
  void SetSize(float size);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  void UpdateHandle();
  // The handle's travel along the axis, in the bar's units: its parent's
  // length less the handle's share.
  float Travel() const;

  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  // The drag under way: the value and the pointer where it began.
  bool dragging_ = false;
  float dragStartValue_ = 0;
  Vector2 dragStartPointer_;
};

}  // namespace engine
