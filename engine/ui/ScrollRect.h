#pragma once
// A view that scrolls its content rectangle inside a viewport.
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"

namespace engine {

class ScrollRect final : public Component {
 public:
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  Ref<RectTransform> viewport() const { return viewport_; }
  void SetViewport(Ref<RectTransform> viewport) { viewport_ = viewport; }
  Ref<RectTransform> content() const { return content_; }
  void SetContent(Ref<RectTransform> content) { content_ = content; }

  // Where the view stands over its content, 0 to 1 (clamped): horizontally 0
  // shows the left end; vertically 1 shows the top. Setting one moves the
  // content by that share of how far it overhangs the viewport.
  float horizontalNormalizedPosition() const { return horizontalPosition_; }
  void SetHorizontalNormalizedPosition(float position);
  float verticalNormalizedPosition() const { return verticalPosition_; }
  void SetVerticalNormalizedPosition(float position);

 private:
  bool horizontal_ = true;
  bool vertical_ = true;
  Ref<RectTransform> viewport_;
  Ref<RectTransform> content_;
  float horizontalPosition_ = 0;
  float verticalPosition_ = 1;
};

}  // namespace engine
