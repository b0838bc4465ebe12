#pragma once
// Layout groups line up their children in a row or a column, inside an inner
// margin and with a gap between neighbours: the active children share the
// length evenly and fill the other way. The rectangles follow at each late
// update, so children added or shown during a frame are in place by the next.
#include "engine/objects/Component.h"

namespace engine {

// An inner margin, one value per side.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }

  // Places the children now.
  void SetLayout();

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}
  void LateUpdate() override { SetLayout(); }

 private:
  RectOffset padding_;
  float spacing_ = 0;
  bool horizontal_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};
class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
