/*
 * Builds a band of promo icons on the caller's canvas. The panel stays inactive until its scroller
 * and its strip are in place, then wakes with everything linked. MakePromoIcon builds the first
 * icon and is also handed to the strip, so icons made through it later are alike.
 */
#include "content/scenes/PromoStrip.h"

#include "engine/objects/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/ui/CanvasConstructor.h"
#include "promotion/linker/PromoLinker.h"

namespace content::scenes {
namespace {

using engine::SceneObject;
using QEV::CanvasConstructor;

// In canvas units; the height comes from the strip.
constexpr float kIconWidth = 120;

// One icon: as tall as the strip, a button that opens the game's page, and
// the swipe handed to the panel.
SceneObject* MakePromoIcon(engine::Transform& parent) {
  SceneObject* icon = CanvasConstructor::AddObject("PromoIcon", &parent, {0.5f, 0, 0.5f, 1}, {0, 0, kIconWidth, 0});
  auto* image = icon->AddComponent<engine::Image>();
  image->SetPreserveAspect(true);
  icon->AddComponent<engine::Button>()->SetTargetGraphic(image);
  icon->AddComponent<QEV::Linker::PromoButton>();
  icon->AddComponent<PromoPlugin::PromoScroller>();
  return icon;
}

}  // namespace

// The band runs from 8% to 90% of the canvas width, so on a canvas 1000 wide it covers 80 to 900.
void AddPromoStrip(engine::RectTransform* canvas, float bottom, float top) {
  SceneObject* panelObject = CanvasConstructor::AddObject("PromoPanel", canvas, {0.08f, bottom, 0.9f, top}, {0, 0, 0, 0});
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<QEV::Linker::PromoAnimatedUI>();

  SceneObject* scroller =
      CanvasConstructor::AddObject("PromoScroller", panelObject->rectTransform(), {0, 0, 1, 1}, {0, 0, 0, 0});
  scroller->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.35f});
  // The scroller and the panel point at each other, so both must exist before either link is set.
  scroller->AddComponent<PromoPlugin::PromoScroller>()->target = panel;
  panel->scroller = scroller->rectTransform();

  SceneObject* mask =
      CanvasConstructor::AddObject("PromoMask", panelObject->rectTransform(), {0, 0, 1, 1}, {0, 0, 0, 0});
  auto* strip = mask->AddComponent<QEV::Linker::MovableIcon>();
  strip->direction = PromoPlugin::MovableObject::Directions::Horizontal;
  strip->mask = mask->rectTransform();
  strip->make_item = &MakePromoIcon;
  // The first icon is a child of the mask, which also bounds the strip.
  strip->obj = MakePromoIcon(*mask->rectTransform())->rectTransform();
  panelObject->SetActive(true);
}

}  // namespace content::scenes
