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

 private:
  bool horizontal_ = true;
  bool vertical_ = true;
  Ref<RectTransform> viewport_;
  Ref<RectTransform> content_;
};

}  // namespace engine
