#include "engine/ui/UiDrawOrder.h"

#include <algorithm>

#include "engine/core/CachedCast.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

bool Enabled(const Component* c) { return c && c->enabled() && !c->destroying(); }

bool HasCanvasAbove(const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (Enabled(p->gameObject().GetComponent<Canvas>())) return true;
  return false;
}

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `parentRects`: the parent's rectangles, null when it has none.
void Visit(const Transform& t, Canvas* canvas, UiDrawItem state, const RectTransform::Rects* parentRects,
           std::vector<UiDrawItem>& out) {
  const SceneObject& object = t.gameObject();
  if (!object.activeSelf() || object.destroying()) return;
  // The object's components are walked in place: this runs for every UI
  // object at every look at the screen.
  for (const Ref<Component>& ref : object.components()) {
    auto* group = CachedCast<CanvasGroup>(ref.get());
    if (!Enabled(group)) continue;
    state.groupAlpha *= group->alpha();
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    state.interactable = state.interactable && group->interactable();
  }
  const RectTransform* rect = object.rectTransform();
  const Mask* mask = object.GetComponent<Mask>();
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
  if (masking) {
    state.clip = state.clipped ? Intersect(state.clip, own.world) : own.world;
    state.clipped = true;
  }
  for (int i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i), canvas, state, rect ? &own : nullptr, out);
}

}  // namespace

std::vector<Canvas*> UiDrawOrder::Canvases() {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : World::AllComponentsOf<Canvas>())
    if (!canvas->destroying() && canvas->isActiveAndEnabled() && !HasCanvasAbove(canvas->transform()))
      canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return canvases;
}

std::vector<UiDrawItem> UiDrawOrder::Collect() {
  std::vector<UiDrawItem> out;
  for (Canvas* canvas : Canvases()) {
    const auto* parent = CachedCast<RectTransform>(canvas->transform().parent());
    const RectTransform::Rects parentRects = parent ? parent->rects() : RectTransform::Rects{};
    Visit(canvas->transform(), canvas, UiDrawItem{}, parent ? &parentRects : nullptr, out);
  }
  return out;
}

}  // namespace engine
