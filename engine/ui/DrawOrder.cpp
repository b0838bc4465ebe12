/*
 * Walks the live scene on each call to list root canvases and their graphics, bottom first; the
 * raw pointers returned hold only while those objects exist.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

bool UnderAnotherCanvas(const Canvas& canvas) {
  // Starts at the parent so that the canvas doesn't find itself.
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

void Collect(const Transform& t, std::vector<Graphic*>& out) {
  // An inactive object cuts off its whole subtree. Parents are added before children, so children
  // draw on top.
  if (!t.gameObject().activeInHierarchy()) return;
  for (Graphic* g : t.gameObject().GetComponents<Graphic>()) out.push_back(g);
  for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), out);
}

}  // namespace

std::vector<Canvas*> UIDrawOrder::Canvases() {
  std::vector<Canvas*> out;
  for (Component* c : World::AllComponents())
    if (auto* canvas = dynamic_cast<Canvas*>(c);
        canvas && !canvas->destroying() && canvas->isActiveAndEnabled() && !UnderAnotherCanvas(*canvas))
      out.push_back(canvas);
  // Must be stable: equal orders keep the sequence of World::AllComponents.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

std::vector<Graphic*> UIDrawOrder::Graphics(const Canvas& canvas) {
  std::vector<Graphic*> out;
  Collect(canvas.transform(), out);
  return out;
}

}  // namespace engine
