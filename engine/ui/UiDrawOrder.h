#pragma once
// The order the UI is drawn in, and so the order pointer hits are tested in
// (from the back of the list, the topmost, forwards): top canvases by sorting
// order (higher on top; equal orders in creation order), inside a canvas its
// hierarchy depth first (a later sibling, or a child, on top of what comes
// before it). Inactive objects and their subtrees are left out; disabled
// graphics are left out.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

struct UiDrawItem {
  Graphic* graphic = nullptr;
  // The top canvas the graphic is drawn with.
  Canvas* canvas = nullptr;
  // The graphic's rectangle in the canvas's space (screen pixels for a
  // screen-space canvas).
  Rect rect;
  // The product of the alphas of the enabled canvas groups on the graphic's
  // object and above it.
  float groupAlpha = 1;
  // False when an enabled canvas group above turns raycasts or interaction off.
  bool blocksRaycasts = true;
  bool interactable = true;
  // The intersection of the rectangles of the enabled masks above the
  // graphic, when there is one.
  bool clipped = false;
  Rect clip;
  // False for a mask's own graphic that the mask does not show.
  bool shown = true;
};

class UiDrawOrder {
 public:
  UiDrawOrder() = delete;
  // The top canvases that are active and enabled, in drawing order.
  static std::vector<Canvas*> Canvases();
  // Every graphic of those canvases, in drawing order (bottom first).
  static std::vector<UiDrawItem> Collect();
};

}  // namespace engine
