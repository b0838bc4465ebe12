#pragma once
// Layout groups line up their children in a row or a column, inside an inner
// margin and with a gap between neighbours.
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

 protected:
  LayoutGroup() = default;

 private:
  RectOffset padding_;
  float spacing_ = 0;
};

class HorizontalLayoutGroup final : public LayoutGroup {};
class VerticalLayoutGroup final : public LayoutGroup {};

}  // namespace engine
