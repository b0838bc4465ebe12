/*
 * Walks the canvas hierarchies into a flat list of draw items and keeps that list until its key
 * changes. Visit carries alpha, input flags and clip down the tree in one UiDrawItem and copies it
 * out for each graphic. Build then derives the rest from the finished items: the numbers written
 * into the graphics for Find, the text and image lists, and the reversed boxes behind the grid
 * that ForEachAt asks.
 */
#include "engine/ui/UiDrawOrder.h"

#include <algorithm>

#include "engine/core/CachedCast.h"
#include "engine/core/Screen.h"
#include "engine/objects/ComponentOrder.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/UiVersion.h"
#include "engine/objects/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool Enabled(const Component* c) { return c && c->enabled() && !c->destroying(); }

// Starts at the parent, so a canvas does not count itself. A disabled or dying canvas above is
// passed over, and the search goes on to the root.
bool HasCanvasAbove(const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (Enabled(p->gameObject().GetComponent<Canvas>())) return true;
  return false;
}

// Sides that do not meet give size 0, not a negative one: x ranges 0..10 and 20..30 give x0 = 20,
// x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `parentRects`: the parent's rectangles, null when it has none.
void Visit(const Transform& t, Canvas* canvas, UiDrawItem state, const RectTransform::Rects* parentRects,
           std::vector<UiDrawItem>& out) {
  // `state` is this call's own copy: what is changed below reaches the object's graphics and
  // children, but not its siblings.
  const SceneObject& object = t.gameObject();
  if (!object.activeSelf() || object.destroying()) return;
  // The object's components are walked in place: this runs for every UI
  // object each time the UI changed.
  for (const Ref<Component>& ref : object.components()) {
    auto* group = CachedCast<CanvasGroup>(ref.get());
    if (!Enabled(group)) continue;
    // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. The two flags can only go from
    // true to false, so a child group cannot turn input back on.
    state.groupAlpha *= group->alpha();
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    state.interactable = state.interactable && group->interactable();
  }
  const RectTransform* rect = object.rectTransform();
  const Mask* mask = object.GetComponent<Mask>();
  // A mask on an object without a RectTransform has no rectangle to clip with and is ignored.
  const bool masking = Enabled(mask) && rect;
  RectTransform::Rects own{};
  if (rect) {
    own = rect->RectsUnder(parentRects);
    UiDrawItem item = state;
    item.canvas = canvas;
    item.rect = own.world;
    item.shown = !masking || mask->showMaskGraphic();
    for (const Ref<Component>& ref : object.components()) {
      auto* graphic = CachedCast<Graphic>(ref.get());
      if (!Enabled(graphic)) continue;
      item.graphic = graphic;
      out.push_back(item);
    }
  }
  // Done after the object's own graphics were added, so a mask clips its children but not itself.
  // The first mask sets the clip; deeper ones can only shrink it.
  if (masking) {
    state.clip = state.clipped ? Intersect(state.clip, own.world) : own.world;
    state.clipped = true;
  }
  // Depth first, so a child's items land after its parent's and before the next sibling's. Below
  // an object without a RectTransform the children get null.
  for (int i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i), canvas, state, rect ? &own : nullptr, out);
}

void CollectInto(const std::vector<Canvas*>& canvases, std::vector<UiDrawItem>& out) {
  for (Canvas* canvas : canvases) {
    // A top canvas may still sit under a plain RectTransform; its rectangles are then the base for
    // the canvas's own.
    const auto* parent = CachedCast<RectTransform>(canvas->transform().parent());
    const RectTransform::Rects parentRects = parent ? parent->rects() : RectTransform::Rects{};
    UiDrawItem state;
    const auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
    state.canvasTakesHits = raycaster && raycaster->isActiveAndEnabled();
    Visit(canvas->transform(), canvas, state, parent ? &parentRects : nullptr, out);
  }
}

uint64_t& buildCount() {
  static uint64_t count = 0;
  return count;
}

}  // namespace

std::vector<Canvas*> UiDrawOrder::Canvases() {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : World::AllComponentsOf<Canvas>())
    if (!canvas->destroying() && canvas->isActiveAndEnabled() && !HasCanvasAbove(canvas->transform()))
      canvases.push_back(canvas);
  // The sort must be stable: canvases with equal sorting orders keep the order in which the world
  // listed them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return canvases;
}

std::vector<UiDrawItem> UiDrawOrder::Collect() {
  std::vector<UiDrawItem> out;
  CollectInto(Canvases(), out);
  return out;
}

const UiDrawList& UiDrawList::Current() {
  static UiDrawList* list = new UiDrawList();  // never destroyed, like the other process-wide states
  const Key now{ComponentOrder::version(), UiVersion::current(), Screen::width(), Screen::height()};
  if (!(list->key_ == now)) {
    list->Build();
    // The key of before the build: had it changed anything, the next call
    // would build again.
    list->key_ = now;
  }
  return *list;
}

uint64_t UiDrawList::builds() { return buildCount(); }

void UiDrawList::Build() {
  build_ = ++buildCount();
  canvases_ = UiDrawOrder::Canvases();
  items_.clear();
  CollectInto(canvases_, items_);
  texts_.clear();
  images_.clear();
  // Runs once items_ is complete, because the typed lists hold pointers into it and a later
  // push_back could move the items.
  for (size_t i = 0; i < items_.size(); ++i) {
    const UiDrawItem& item = items_[i];
    item.graphic->drawnInBuild_ = build_;
    item.graphic->drawIndex_ = i;
    if (const auto* text = CachedCast<const Text>(item.graphic)) texts_.push_back({&item, text});
    if (const auto* image = CachedCast<const Image>(item.graphic)) images_.push_back({&item, image});
  }
  // The hit area of each item, the topmost first.
  boxes_.clear();
  // Walked from the back, so with three items box 0 belongs to items_[2]. ForEachAt turns the
  // index round the same way; change both together.
  for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
    RectGrid::Box box{item->rect.xMin(), item->rect.yMin(), item->rect.xMax(), item->rect.yMax()};
    if (item->clipped) {
      box.x0 = std::max(box.x0, item->clip.xMin());
      box.y0 = std::max(box.y0, item->clip.yMin());
      box.x1 = std::min(box.x1, item->clip.xMax());
      box.y1 = std::min(box.y1, item->clip.yMax());
    }
    boxes_.push_back(box);
  }
  grid_.Build(boxes_);
}

const UiDrawItem* UiDrawList::Find(const Graphic* graphic) const {
  // A graphic is drawn once at most; one not drawn in this build carries an older number.
  return graphic && graphic->drawnInBuild_ == build_ ? &items_[graphic->drawIndex_] : nullptr;
}

}  // namespace engine
