#include "autoplay/ScreenView.h"

#include <algorithm>

#include "autoplay/Goal.h"
#include "engine/core/RectGrid.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/objects/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/MouseEvents.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerRaycast.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawOrder.h"

namespace autoplay {
namespace {

using engine::PointerEvents;

// Below this a graphic counts as not shown.
constexpr float kShownAlpha = 0.01f;

bool OnScreen(engine::Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) &&
         p.y < static_cast<float>(engine::Screen::height());
}

bool Overlaps(const engine::Rect& r) {
  return r.xMax() > 0 && r.yMax() > 0 && r.x < static_cast<float>(engine::Screen::width()) &&
         r.y < static_cast<float>(engine::Screen::height());
}

engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The objects of the drawn screen canvases whose buttons are seen: those
// that are the outermost canvas of everything below them (no canvas on an
// object above, and the first canvas of their own object).
std::vector<const engine::SceneObject*> SeenCanvasObjects(const engine::UiDrawList& ui) {
  std::vector<const engine::SceneObject*> out;
  for (engine::Canvas* canvas : ui.canvases()) {
    const engine::SceneObject& object = canvas->gameObject();
    if (canvas->renderMode() == engine::RenderMode::WorldSpace || object.GetComponent<engine::Canvas>() != canvas)
      continue;
    bool outermost = true;
    for (const engine::Transform* t = canvas->transform().parent(); t && outermost; t = t->parent())
      outermost = !t->gameObject().GetComponent<engine::Canvas>();
    if (outermost) out.push_back(&object);
  }
  return out;
}

// Whether the object lies under one of those (its own included): a chain of
// parents holds at most one canvas that is drawn at the top.
bool UnderSeenCanvas(const engine::SceneObject& object, const std::vector<const engine::SceneObject*>& canvases) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (std::find(canvases.begin(), canvases.end(), &t->gameObject()) != canvases.end()) return true;
  return false;
}

engine::Camera* ViewCamera() {
  if (engine::Camera* main = engine::Camera::main()) return main;
  auto all = engine::Camera::allCameras();
  return all.empty() ? nullptr : all.front();
}

bool HandlesPointer(engine::SceneObject& object) {
  return PointerEvents::Handles<engine::IMouseHandler>(object) ||
         PointerEvents::FindHandler<engine::IPointerClickHandler>(&object) ||
         PointerEvents::FindHandler<engine::IPointerDownHandler>(&object);
}

bool GraphicShows(const engine::Graphic& graphic, const engine::UiDrawItem& item) {
  return item.shown && graphic.color().a * item.groupAlpha > kShownAlpha;
}

bool GraphicShows(const engine::Graphic* graphic, const engine::UiDrawList& ui) {
  const engine::UiDrawItem* item = ui.Find(graphic);
  return item && GraphicShows(*graphic, *item);
}

void SeeButton(engine::Button& button, const engine::UiDrawList& ui,
               const std::vector<const engine::SceneObject*>& canvases, std::vector<Tappable>& out) {
  engine::SceneObject& object = button.gameObject();
  engine::RectTransform* rect = object.rectTransform();
  if (!rect || !UnderSeenCanvas(object, canvases)) return;
  Tappable t;
  t.kind = Tappable::Kind::Button;
  t.object = engine::Ref<engine::SceneObject>(&object);
  t.name = object.name();
  t.screenRect = rect->worldRect();
  t.centre = Centre(t.screenRect);
  t.interactable = button.IsInteractable();
  const engine::Graphic* graphic = button.targetGraphic().get();
  if (!graphic) graphic = object.GetComponent<engine::Graphic>();
  t.visible = !graphic || GraphicShows(graphic, ui);
  t.onScreen = OnScreen(t.centre);
  // A UI hit stops the pointer, so the topmost UI graphic decides.
  engine::SceneObject* top = engine::PointerRaycast::TopUI(t.centre);
  // Hit on its own object, the button itself takes the click.
  t.onTop = top && ((top == &object && !button.destroying()) ||
                    PointerEvents::FindHandler<engine::IPointerClickHandler>(top) == &object);
  out.push_back(std::move(t));
}

void SeeCollider(engine::Collider2D& collider, const engine::Camera& camera, std::vector<Tappable>& out) {
  engine::SceneObject& object = collider.gameObject();
  if (!HandlesPointer(object)) return;
  const engine::Rect world = collider.bounds();
  if (world.width <= 0 && world.height <= 0) return;
  const engine::Vector3 low = camera.WorldToScreenPoint({world.x, world.y, 0});
  const engine::Vector3 high = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
  Tappable t;
  t.kind = Tappable::Kind::Collider;
  t.object = engine::Ref<engine::SceneObject>(&object);
  t.name = object.name();
  t.screenRect = {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                  std::abs(high.y - low.y)};
  t.centre = Centre(t.screenRect);
  t.onScreen = OnScreen(t.centre);
  // The pointer reaches a scene object only where no UI takes the hit, and
  // then the topmost collider under it.
  if (!engine::PointerRaycast::TopUI(t.centre)) {
    const auto hits =
        engine::PointerRaycast::Scene(t.centre, camera, engine::Physics2D::kDefaultRaycastLayers);
    t.onTop = !hits.empty() && hits.front().gameObject.get() == &object;
  } else {
    t.onTop = false;
  }
  out.push_back(std::move(t));
}

bool NameMatches(const engine::SceneObject& object, std::string_view path) {
  const engine::Transform* t = &object.transform();
  while (true) {
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!t || t->gameObject().name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    t = t->parent();
  }
}

void SeeSprite(engine::SpriteRenderer& renderer, const engine::Camera& camera, std::vector<ShownPicture>& out) {
  engine::Sprite* sprite = renderer.sprite().get();
  if (!sprite || renderer.color().a <= kShownAlpha) return;
  const engine::Bounds box = renderer.bounds();
  const engine::Vector3 low = camera.WorldToScreenPoint(box.min());
  const engine::Vector3 high = camera.WorldToScreenPoint(box.max());
  const engine::Rect rect{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                          std::abs(high.y - low.y)};
  if (!Overlaps(rect)) return;
  engine::SceneObject& object = renderer.gameObject();
  out.push_back({ShownPicture::Kind::Sprite, engine::Ref<engine::SceneObject>(&object), object.name(),
                 sprite->name(), object.transform().position(), rect, Centre(rect)});
}

// The GUI pass's buttons and toggles, drawn over everything: a press goes
// to the first interactable control of the pass that holds its point.
void SeeGui(std::vector<Tappable>& out) {
  const std::vector<engine::GuiControl>& controls = engine::Gui::lastControls();
  // The controls that take a press, indexed for the centres looked up below.
  static engine::RectGrid answering;
  static std::vector<engine::RectGrid::Box> boxes;
  boxes.clear();
  for (const engine::GuiControl& c : controls)
    boxes.push_back(c.interactable ? engine::RectGrid::Box{c.screenRect.xMin(), c.screenRect.yMin(),
                                                           c.screenRect.xMax(), c.screenRect.yMax()}
                                   : engine::RectGrid::Box{0, 0, 0, 0});
  answering.Build(boxes);
  for (size_t i = 0; i < controls.size(); ++i) {
    const engine::GuiControl& c = controls[i];
    if (c.kind != engine::GuiControlKind::Button && c.kind != engine::GuiControlKind::Toggle) continue;
    Tappable t;
    t.kind = Tappable::Kind::Gui;
    t.name = c.text;
    t.screenRect = c.screenRect;
    t.centre = Centre(c.screenRect);
    t.interactable = c.interactable;
    t.onScreen = OnScreen(t.centre);
    answering.ForEachAt(t.centre, [&](size_t j) {
      if (j >= i) return false;
      if (controls[j].screenRect.Contains(t.centre)) t.onTop = false;
      return t.onTop;
    });
    out.push_back(std::move(t));
  }
}

}  // namespace

engine::Vector2 WorldToScreen(engine::Vector3 world) {
  engine::Camera* camera = ViewCamera();
  if (!camera) return {world.x, world.y};
  const engine::Vector3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

engine::Vector3 ScreenToWorld(engine::Vector2 screen) {
  engine::Camera* camera = ViewCamera();
  if (!camera) return {screen.x, screen.y, 0};
  engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  p.z = 0;
  return p;
}

const ShownPicture* ScreenView::FindPicture(std::string_view name) const {
  for (const ShownPicture& p : pictures_)
    if (p.object && NameMatches(*p.object, name)) return &p;
  return nullptr;
}

ScreenView ScreenView::Look() {
  ScreenView view;
  const engine::UiDrawList& ui = engine::UiDrawList::Current();
  for (const auto& [item, text] : ui.texts())
    if (!text->text().empty() && item->canvas->renderMode() != engine::RenderMode::WorldSpace &&
        GraphicShows(*text, *item) && Overlaps(item->rect))
      view.texts_.push_back({engine::Ref<engine::SceneObject>(&text->gameObject()), text->text(), item->rect});
  std::vector<ShownPicture> images;
  for (const auto& [item, image] : ui.images()) {
    if (!image->sprite() || item->canvas->renderMode() == engine::RenderMode::WorldSpace ||
        !GraphicShows(*image, *item) || !Overlaps(item->rect))
      continue;
    engine::SceneObject& object = image->gameObject();
    images.push_back({ShownPicture::Kind::Image, engine::Ref<engine::SceneObject>(&object), object.name(),
                      image->sprite()->name(), object.transform().position(), item->rect, Centre(item->rect)});
  }
  const std::vector<const engine::SceneObject*> canvases = SeenCanvasObjects(ui);
  for (engine::Button* button : engine::World::AllComponentsOf<engine::Button>())
    if (button->isActiveAndEnabled()) SeeButton(*button, ui, canvases, view.tappables_);
  if (engine::Camera* camera = ViewCamera()) {
    for (engine::Collider2D* collider : engine::World::AllComponentsOf<engine::Collider2D>())
      if (collider->isActiveAndEnabled()) SeeCollider(*collider, *camera, view.tappables_);
    for (engine::SpriteRenderer* sprite : engine::World::AllComponentsOf<engine::SpriteRenderer>())
      if (sprite->isActiveAndEnabled()) SeeSprite(*sprite, *camera, view.pictures_);
  }
  view.pictures_.insert(view.pictures_.end(), images.begin(), images.end());
  SeeGui(view.tappables_);
  return view;
}

const Tappable* ScreenView::Find(std::string_view name) const {
  for (const Tappable& t : tappables_)
    if (t.name == name) return &t;
  return nullptr;
}

const Tappable* ScreenView::FindTappable(std::string_view name) const {
  for (const Tappable& t : tappables_)
    if (t.name == name && t.tappable()) return &t;
  return nullptr;
}

const Tappable* ScreenView::Find(const engine::SceneObject* object) const {
  if (!object) return nullptr;
  for (const Tappable& t : tappables_)
    if (t.object.get() == object) return &t;
  return nullptr;
}

std::vector<std::pair<int, const Tappable*>> ScreenView::Numbered(const std::string& prefix) const {
  std::vector<std::pair<int, const Tappable*>> out;
  for (const Tappable& t : tappables_)
    if (int n = NumberAfter(prefix, t.name); n > 0) out.emplace_back(n, &t);
  return out;
}

bool ScreenView::Shows(std::string_view text) const {
  return std::any_of(texts_.begin(), texts_.end(), [&](const ShownText& t) { return t.text == text; });
}

std::string ScreenView::Signature() const {
  std::vector<std::string> parts;
  parts.reserve(tappables_.size());
  for (const Tappable& t : tappables_) parts.push_back(t.name + (t.tappable() ? "+" : "-"));
  std::sort(parts.begin(), parts.end());
  std::string out;
  for (const std::string& p : parts) out += p + "\n";
  return out;
}

bool ChildShown(const Tappable& thing, const std::string& childName) {
  engine::SceneObject* object = thing.object.get();
  engine::Transform* child = object ? object->transform().Find(childName) : nullptr;
  return child && child->gameObject().activeInHierarchy();
}

}  // namespace autoplay
