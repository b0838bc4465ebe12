#pragma once
// The order the UI is drawn in, and so the order pointer hits are tested in
// (from the back of the list, the topmost, forwards): top canvases by sorting
// order (higher on top; equal orders in creation order), inside a canvas its
// hierarchy depth first (a later sibling, or a child, on top of what comes
// before it). Inactive objects and their subtrees are left out; disabled
// graphics are left out.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectGrid.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;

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
  // The canvas has an active and enabled graphic raycaster.
  bool canvasTakesHits = false;

  // Whether the point lies in the rectangle and inside the clip.
  bool Holds(Vector2 p) const { return rect.Contains(p) && (!clipped || clip.Contains(p)); }
};

class UiDrawOrder {
 public:
  UiDrawOrder() = delete;
  // The top canvases that are active and enabled, in drawing order.
  static std::vector<Canvas*> Canvases();
  // Every graphic of those canvases, in drawing order (bottom first), made
  // anew; UiDrawList::Current() keeps the same between changes.
  static std::vector<UiDrawItem> Collect();
};

// The drawing order kept between frames, with a grid over the items'
// rectangles for the pointer's hit tests. The first call after the UI
// changed builds it again: the count of liveness changes (ComponentOrder),
// of layout and UI setting changes (UiVersion) and the screen's size tell.
// Colours, texts, sprites and raycast targets are read live by those who
// use the items.
class UiDrawList {
 public:
  // The list as the UI stands now; what it holds stays until the next call
  // after a change.
  static const UiDrawList& Current();
  // How many times a list was built, for checking that it is kept.
  static uint64_t builds();

  // What Canvases() and Collect() would give now.
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  const std::vector<UiDrawItem>& items() const { return items_; }
  // The graphic's item, or null when it is not drawn.
  const UiDrawItem* Find(const Graphic* graphic) const;
  // The items whose graphic is a text, or an image, in drawing order.
  template <class T>
  struct Typed {
    const UiDrawItem* item;
    const T* graphic;
  };
  const std::vector<Typed<Text>>& texts() const { return texts_; }
  const std::vector<Typed<Image>>& images() const { return images_; }
  // Calls `visit(item)` for each item whose rectangle (and clip) holds the
  // point, topmost first, until it returns false.
  template <class Visit>
  void ForEachAt(Vector2 point, Visit visit) const;

 private:
  UiDrawList() = default;
  void Build();

  struct Key {
    uint64_t liveness = 0, layout = 0;
    int screenWidth = 0, screenHeight = 0;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  uint64_t build_ = 0;  // the number of this build; graphics carry it with their item
  std::vector<Canvas*> canvases_;
  std::vector<UiDrawItem> items_;
  std::vector<Typed<Text>> texts_;
  std::vector<Typed<Image>> images_;
  // Box i is the hit area of items_[items_.size() - 1 - i]: the topmost first.
  RectGrid grid_;
  std::vector<RectGrid::Box> boxes_;
};

template <class Visit>
void UiDrawList::ForEachAt(Vector2 point, Visit visit) const {
  grid_.ForEachAt(point, [&](size_t box) {
    const UiDrawItem& item = items_[items_.size() - 1 - box];
    return !item.Holds(point) || static_cast<bool>(visit(item));
  });
}

}  // namespace engine
