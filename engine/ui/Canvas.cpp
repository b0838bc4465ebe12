#include "engine/ui/Canvas.h"

#include <algorithm>
#include <limits>

#include "engine/objects/SceneObject.h"
#include "engine/objects/UiVersion.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
  UiVersion::Set(renderMode_, mode);
  ApplyScreenSizing();
}

void Canvas::SetSortingOrder(int order) {
  UiVersion::Set(sortingOrder_,
                 std::clamp<int>(order, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

void Canvas::Awake() { ApplyScreenSizing(); }

void Canvas::ApplyScreenSizing() {
  // A canvas nested in another rectangle lays out in it whatever its mode; a
  // top rectangle (at the root or under plain transforms) spans the screen.
  RectTransform* rect = gameObject().rectTransform();
  if (!rect || dynamic_cast<RectTransform*>(rect->parent())) return;
  rect->SetScreenSized(renderMode_ != RenderMode::WorldSpace);
}

}  // namespace engine
