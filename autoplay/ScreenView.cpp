/*
 * Takes stock of what the screen shows and what a tap would reach. Refresh collects buttons,
 * colliders and GUI controls into one list, testing each at its centre for whether something else
 * takes the press. Texts and pictures are gathered separately: at once by Look, but after a
 * Refresh only when first asked for. Lists are refilled in place through Refill. The lookups
 * return pointers into these lists, so they must not be kept past the next Refresh. Signature
 * condenses the tappable list into one string for comparing screens.
 */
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

// The far edges are outside: on a screen 800 wide, x = 799.5 is on it and x = 800 is not.
bool OnScreen(engine::Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) &&
         p.y < static_cast<float>(engine::Screen::height());
}

// Partly visible is enough, but a rectangle that only touches an edge does not count.
bool Overlaps(const engine::Rect& r) {
  return r.xMax() > 0 && r.yMax() > 0 && r.x < static_cast<float>(engine::Screen::width()) &&
         r.y < static_cast<float>(engine::Screen::height());
}

engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The objects of the drawn screen canvases whose buttons are seen: those
// that are the outermost canvas of everything below them (no canvas on an
// object above, and the first canvas of their own object).
void SeenCanvasObjects(const engine::UiDrawList& ui, std::vector<const engine::SceneObject*>& out) {
  out.clear();
  for (engine::Canvas* canvas : ui.canvases()) {
    const engine::SceneObject& object = canvas->gameObject();
    if (canvas->renderMode() == engine::RenderMode::WorldSpace || object.GetComponent<engine::Canvas>() != canvas)
      continue;
    bool outermost = true;
    // The walk up ends at the first canvas found, which makes this one nested.
    for (const engine::Transform* t = canvas->transform().parent(); t && outermost; t = t->parent())
      outermost = !t->gameObject().GetComponent<engine::Canvas>();
    if (outermost) out.push_back(&object);
  }
}

// Hands out a list's elements again from the front, so that their strings
// keep their buffers from look to look; Finish drops the ones not reached.
// Whoever takes an element sets every field of it.
template <class T>
class Refill {
 public:
  explicit Refill(std::vector<T>& list) : list_(list) {}
  // The reference holds only until the next call, since the list may grow and move its elements. A
  // reused element still carries its old values.
  T& Next() {
    if (used_ == list_.size()) list_.emplace_back();
    return list_[used_++];
  }
  // Needed after the last Next, or leftovers of the previous look stay in the list: of five old
  // elements with three handed out, the last two go.
  void Finish() { list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(used_), list_.end()); }

 private:
  std::vector<T>& list_;
  size_t used_ = 0;
};

// Sets all fields of a ShownPicture, as a reused element requires; a field added to the type has
// to be set here too.
void SetPicture(ShownPicture& p, ShownPicture::Kind kind, engine::SceneObject& object, const std::string& picture,
                const engine::Rect& rect) {
  p.kind = kind;
  p.object = engine::Ref<engine::SceneObject>(&object);
  p.name.assign(object.name());
  p.picture.assign(picture);
  p.world = object.transform().position();
  p.screenRect = rect;
  p.centre = Centre(rect);
}

// Whether the object lies under one of those (its own included): a chain of
// parents holds at most one canvas that is drawn at the top.
bool UnderSeenCanvas(const engine::SceneObject& object, const std::vector<const engine::SceneObject*>& canvases) {
  // The walk starts at the object itself, so a button on the canvas object passes.
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (std::find(canvases.begin(), canvases.end(), &t->gameObject()) != canvases.end()) return true;
  return false;
}

// The main camera comes first, then the first of the others. Null means the scene has no camera,
// which the callers check for.
engine::Camera* ViewCamera() {
  if (engine::Camera* main = engine::Camera::main()) return main;
  auto all = engine::Camera::allCameras();
  return all.empty() ? nullptr : all.front();
}

// Either handler family is enough: the mouse callbacks or the pointer click and down interfaces.
bool HandlesPointer(engine::SceneObject& object) {
  return PointerEvents::Handles<engine::IMouseHandler>(object) ||
         PointerEvents::FindHandler<engine::IPointerClickHandler>(&object) ||
         PointerEvents::FindHandler<engine::IPointerDownHandler>(&object);
}

bool GraphicShows(const engine::Graphic& graphic, const engine::UiDrawItem& item) {
  // The graphic's alpha and its group's multiply: 0.1 in a group at 0.05 gives 0.005, which is
  // below the limit and not shown.
  return item.shown && graphic.color().a * item.groupAlpha > kShownAlpha;
}

bool GraphicShows(const engine::Graphic* graphic, const engine::UiDrawList& ui) {
  // A graphic that is absent from the draw list is not drawn and so not shown.
  const engine::UiDrawItem* item = ui.Find(graphic);
  return item && GraphicShows(*graphic, *item);
}

void SeeButton(engine::Button& button, const engine::UiDrawList& ui,
               const std::vector<const engine::SceneObject*>& canvases, Refill<Tappable>& out) {
  engine::SceneObject& object = button.gameObject();
  engine::RectTransform* rect = object.rectTransform();
  // Objects are refused before Next is called, because a slot once taken stays in the list.
  if (!rect || !UnderSeenCanvas(object, canvases)) return;
  Tappable& t = out.Next();
  t.kind = Tappable::Kind::Button;
  t.object = engine::Ref<engine::SceneObject>(&object);
  t.name.assign(object.name());
  t.screenRect = rect->worldRect();
  t.centre = Centre(t.screenRect);
  t.interactable = button.IsInteractable();
  const engine::Graphic* graphic = button.targetGraphic().get();
  if (!graphic) graphic = object.GetComponent<engine::Graphic>();
  // A button without any graphic has nothing that could be hidden, so it counts as visible;
  // whether it can be hit is left to onTop.
  t.visible = !graphic || GraphicShows(graphic, ui);
  t.onScreen = OnScreen(t.centre);
  // A UI hit stops the pointer, so the topmost UI graphic decides.
  engine::SceneObject* top = engine::PointerRaycast::TopUI(t.centre);
  // Hit on its own object, the button itself takes the click.
  t.onTop = top && ((top == &object && !button.destroying()) ||
                    PointerEvents::FindHandler<engine::IPointerClickHandler>(top) == &object);
}

void SeeCollider(engine::Collider2D& collider, const engine::Camera& camera, Refill<Tappable>& out) {
  engine::SceneObject& object = collider.gameObject();
  if (!HandlesPointer(object)) return;
  const engine::Rect world = collider.bounds();
  // Only a box empty in both directions is dropped; a flat one, such as a level edge collider,
  // still has a length to tap.
  if (world.width <= 0 && world.height <= 0) return;
  const engine::Vector3 low = camera.WorldToScreenPoint({world.x, world.y, 0});
  const engine::Vector3 high = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
  Tappable& t = out.Next();
  t.kind = Tappable::Kind::Collider;
  t.object = engine::Ref<engine::SceneObject>(&object);
  t.name.assign(object.name());
  t.interactable = true;
  // Set for every collider here, without a look at its picture: an invisible touch area takes the
  // pointer as well.
  t.visible = true;
  // The projected corners may come out in either order, so the smaller one gives the origin: x of
  // 300 and 100 become a rectangle at 100 with width 200.
  t.screenRect = {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                  std::abs(high.y - low.y)};
  t.centre = Centre(t.screenRect);
  t.onScreen = OnScreen(t.centre);
  // The pointer reaches a scene object only where no UI takes the hit, and
  // then the topmost collider under it.
  if (!engine::PointerRaycast::TopUI(t.centre)) {
    const auto hits =
        engine::PointerRaycast::Scene(t.centre, camera, engine::Physics2D::kDefaultRaycastLayers);
    // Another collider in front at the centre makes this one not on top, even if its edges are
    // free.
    t.onTop = !hits.empty() && hits.front().gameObject.get() == &object;
  } else {
    t.onTop = false;
  }
}

// Compares a path from its end upwards: for "Panel/Star" the object must be named "Star" and its
// parent "Panel". The path need not begin at the root, and a plain name checks the object alone.
bool NameMatches(const engine::SceneObject& object, std::string_view path) {
  const engine::Transform* t = &object.transform();
  while (true) {
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Running out of parents before the path is used up is a mismatch too.
    if (!t || t->gameObject().name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    t = t->parent();
  }
}

void SeeSprite(engine::SpriteRenderer& renderer, const engine::Camera& camera, Refill<ShownPicture>& out) {
  engine::Sprite* sprite = renderer.sprite().get();
  // A renderer without a sprite has no picture to name, and a nearly transparent one is not seen.
  if (!sprite || renderer.color().a <= kShownAlpha) return;
  const engine::Bounds box = renderer.bounds();
  const engine::Vector3 low = camera.WorldToScreenPoint(box.min());
  const engine::Vector3 high = camera.WorldToScreenPoint(box.max());
  const engine::Rect rect{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                          std::abs(high.y - low.y)};
  if (!Overlaps(rect)) return;
  SetPicture(out.Next(), ShownPicture::Kind::Sprite, renderer.gameObject(), sprite->name(), rect);
}

// The GUI pass's buttons and toggles, drawn over everything: a press goes
// to the first interactable control of the pass that holds its point.
void SeeGui(Refill<Tappable>& out) {
  const std::vector<engine::GuiControl>& controls = engine::Gui::lastControls();
  // The controls that take a press, indexed for the centres looked up below.
  static engine::RectGrid answering;
  static std::vector<engine::RectGrid::Box> boxes;
  boxes.clear();
  // Controls that cannot be pressed still get a box, an empty one, so that box j and control j
  // stay the same item. Leaving them out would shift the indices used below.
  for (const engine::GuiControl& c : controls)
    boxes.push_back(c.interactable ? engine::RectGrid::Box{c.screenRect.xMin(), c.screenRect.yMin(),
                                                           c.screenRect.xMax(), c.screenRect.yMax()}
                                   : engine::RectGrid::Box{0, 0, 0, 0});
  answering.Build(boxes);
  for (size_t i = 0; i < controls.size(); ++i) {
    const engine::GuiControl& c = controls[i];
    // Other kinds are not listed as tappable, yet they are in the grid and can cover a button.
    if (c.kind != engine::GuiControlKind::Button && c.kind != engine::GuiControlKind::Toggle) continue;
    Tappable& t = out.Next();
    t.kind = Tappable::Kind::Gui;
    // A reused element may still hold the object of an earlier button, so it has to be emptied.
    t.object = {};
    t.name.assign(c.text);
    t.screenRect = c.screenRect;
    t.centre = Centre(c.screenRect);
    t.interactable = c.interactable;
    t.visible = true;
    t.onScreen = OnScreen(t.centre);
    t.onTop = true;
    answering.ForEachAt(t.centre, [&](size_t j) {
      // Only a control earlier in the pass can take the press from this one: where controls 2 and
      // 5 overlap at the centre of 5, control 2 gets it.
      if (j >= i) return false;
      // The grid gives candidates; the control's own rectangle decides.
      if (controls[j].screenRect.Contains(t.centre)) t.onTop = false;
      return t.onTop;
    });
  }
}

}  // namespace

engine::Vector2 WorldToScreen(engine::Vector3 world) {
  engine::Camera* camera = ViewCamera();
  // Without a camera the coordinates pass through unchanged, and ScreenToWorld does the same in
  // reverse.
  if (!camera) return {world.x, world.y};
  const engine::Vector3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

engine::Vector3 ScreenToWorld(engine::Vector2 screen) {
  engine::Camera* camera = ViewCamera();
  if (!camera) return {screen.x, screen.y, 0};
  engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  // The point is put on the plane z = 0, whatever depth the camera gave it.
  p.z = 0;
  return p;
}

const ShownPicture* ScreenView::FindPicture(std::string_view name) const {
  // The first match wins, and sprites are listed before UI images. A picture whose object has gone
  // since the look is passed over.
  for (const ShownPicture& p : pictures())
    if (p.object && NameMatches(*p.object, name)) return &p;
  return nullptr;
}

ScreenView ScreenView::Look() {
  // A new view starts with room for what the last one saw, so a large
  // screen is not copied over again as its list grows.
  static size_t lastSeen = 0;
  ScreenView view;
  view.tappables_.reserve(lastSeen);
  view.Refresh();
  lastSeen = view.tappables_.size();
  // Texts and pictures are read right away, so the new view describes one moment even if it is
  // asked about them later.
  view.SeeTexts();
  view.SeePictures();
  return view;
}

void ScreenView::Refresh() {
  // Marks the derived data as outdated without rebuilding it. The old lists stay as buffers, and a
  // frame in which nobody asks for texts or pictures saves that work.
  textsSeen_ = picturesSeen_ = signatureMade_ = false;
  const engine::UiDrawList& ui = engine::UiDrawList::Current();
  static std::vector<const engine::SceneObject*> canvases;
  SeenCanvasObjects(ui, canvases);
  Refill<Tappable> tappables(tappables_);
  engine::World::ForEachComponentOf<engine::Button>([&](engine::Button* button) {
    if (button->isActiveAndEnabled()) SeeButton(*button, ui, canvases, tappables);
  });
  // Without a camera there are no screen positions for colliders, so none are listed.
  if (engine::Camera* camera = ViewCamera())
    engine::World::ForEachComponentOf<engine::Collider2D>([&](engine::Collider2D* collider) {
      if (collider->isActiveAndEnabled()) SeeCollider(*collider, *camera, tappables);
    });
  // The order of the three passes matters to the lookups: they return the first match, so a button
  // comes before a collider or GUI control of the same name.
  SeeGui(tappables);
  tappables.Finish();
}

const std::vector<ShownText>& ScreenView::texts() const {
  // The first call after a Refresh reads the world as it is at that time, not as it was when
  // Refresh ran.
  if (!textsSeen_) SeeTexts();
  return texts_;
}

const std::vector<ShownPicture>& ScreenView::pictures() const {
  if (!picturesSeen_) SeePictures();
  return pictures_;
}

void ScreenView::SeeTexts() const {
  textsSeen_ = true;
  Refill<ShownText> texts(texts_);
  for (const auto& [item, text] : engine::UiDrawList::Current().texts())
    if (!text->text().empty() && item->canvas->renderMode() != engine::RenderMode::WorldSpace &&
        GraphicShows(*text, *item) && Overlaps(item->rect)) {
      ShownText& shown = texts.Next();
      shown.object = engine::Ref<engine::SceneObject>(&text->gameObject());
      shown.text.assign(text->text());
      shown.screenRect = item->rect;
    }
  texts.Finish();
}

void ScreenView::SeePictures() const {
  picturesSeen_ = true;
  Refill<ShownPicture> pictures(pictures_);
  if (engine::Camera* camera = ViewCamera())
    engine::World::ForEachComponentOf<engine::SpriteRenderer>([&](engine::SpriteRenderer* sprite) {
      if (sprite->isActiveAndEnabled()) SeeSprite(*sprite, *camera, pictures);
    });
  // UI images are judged by the draw list and need no camera, so they are found even when the
  // sprites above were skipped.
  for (const auto& [item, image] : engine::UiDrawList::Current().images()) {
    // An image without a sprite is plain colour and has no picture name to report.
    if (!image->sprite() || item->canvas->renderMode() == engine::RenderMode::WorldSpace ||
        !GraphicShows(*image, *item) || !Overlaps(item->rect))
      continue;
    SetPicture(pictures.Next(), ShownPicture::Kind::Image, image->gameObject(), image->sprite()->name(), item->rect);
  }
  pictures.Finish();
}

// Gives the first thing of that name even when it is covered or disabled; FindTappable passes over
// such a one and goes on to the next.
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
  // This test is needed because GUI controls have no object: a null argument would otherwise match
  // the first of them.
  if (!object) return nullptr;
  for (const Tappable& t : tappables_)
    if (t.object.get() == object) return &t;
  return nullptr;
}

std::vector<std::pair<int, const Tappable*>> ScreenView::Numbered(const std::string& prefix) const {
  std::vector<std::pair<int, const Tappable*>> out;
  // A name that does not fit the prefix reads as 0 and is left out, and so is a thing numbered 0.
  // Things that cannot be tapped are included, so a closed level is still reported.
  for (const Tappable& t : tappables_)
    if (int n = NumberAfter(prefix, t.name); n > 0) out.emplace_back(n, &t);
  return out;
}

bool ScreenView::Shows(std::string_view text) const {
  const std::vector<ShownText>& shown = texts();
  // The whole text must match, case and spaces included.
  return std::any_of(shown.begin(), shown.end(), [&](const ShownText& t) { return t.text == text; });
}

namespace {

// A line of the signature, its name and its mark, not yet written out.
struct SignatureLine {
  // Points into the name of a Tappable, so a line is valid only while that list is unchanged.
  std::string_view name;
  char mark;
};

// Whether a's line "name" + mark sorts before b's as the written strings would.
bool LineBefore(const SignatureLine& a, const SignatureLine& b) {
  const size_t n = std::min(a.name.size(), b.name.size());
  if (const int c = a.name.substr(0, n).compare(b.name.substr(0, n)); c != 0) return c < 0;
  using Traits = std::char_traits<char>;
  // With equal names '+' sorts before '-', as its character code is lower (43 against 45).
  if (a.name.size() == b.name.size()) return Traits::lt(a.mark, b.mark);
  // One name is the start of the other: the shorter line goes on with its
  // mark, and where that equals the longer's next character it ends first.
  if (a.name.size() < b.name.size()) return !Traits::lt(b.name[n], a.mark);
  // Here a is the longer one: for "Map2" against "Map" with '+', the '2' (50) is not below '+'
  // (43), so "Map" comes first.
  return Traits::lt(a.name[n], b.mark);
}

}  // namespace

const std::string& ScreenView::Signature() const {
  if (signatureMade_) return signature_;
  static std::vector<SignatureLine> lines;
  lines.clear();
  // Only names and whether they can be tapped go in. A thing that merely moves leaves the
  // signature as it was, while one that becomes covered changes it.
  for (const Tappable& t : tappables_) lines.push_back({t.name, t.tappable() ? '+' : '-'});
  // Sorting makes the result independent of the order in which the world lists its objects, so
  // equal screens give equal strings.
  std::sort(lines.begin(), lines.end(), LineBefore);
  signature_.clear();
  for (const SignatureLine& line : lines) {
    signature_.append(line.name);
    signature_.push_back(line.mark);
    // The line break keeps neighbouring entries apart. A covered "Back" and a tappable "Map" give
    // the lines "Back-" and "Map+".
    signature_.push_back('\n');
  }
  signatureMade_ = true;
  return signature_;
}

bool ChildShown(const Tappable& thing, const std::string& childName) {
  // Null for a GUI control and for an object that has been destroyed since the look; both give
  // false.
  engine::SceneObject* object = thing.object.get();
  engine::Transform* child = object ? object->transform().Find(childName) : nullptr;
  // A child that is switched on under an inactive parent does not count as shown.
  return child && child->gameObject().activeInHierarchy();
}

}  // namespace autoplay
