/*
 * Runs an immediate-mode GUI: controls called from OnGUI read the pointer, answer their caller at
 * once and leave a list of controls and draw commands behind. RunPass starts with a fresh Pass,
 * calls the registered clients in order and then moves the results into the last* members, which
 * the next pass also uses to judge a new press. The skin, the clients and the current press (hot
 * and drag) outlive a pass. Controls are known from one pass to the next only by an id counted in
 * call order.
 */
#include "engine/gui/Gui.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/Component.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

constexpr float kScrollbarWidth = 12;

// A scroll view between its Begin and End: where its inner coordinates land
// on the screen and what of it is visible.
struct ScrollFrame {
  int id = 0;
  Vector2 offset;  // inner point + offset = screen point
  Rect clip;       // screen rectangle the inner controls are seen through
  Vector2 scroll;
};

struct Pass {
  bool running = false;
  // Starts again at 1 in each pass, while State::hot keeps an id for as long as the press lasts.
  // The controls that take ids must therefore keep their order and number during a press: if a
  // button appears ahead of a held slider with id 3, the slider becomes 4 and loses the drag.
  // Labels and boxes take no id and may come and go.
  int nextId = 1;
  Color tint = Color::white();
  bool enabled = true;
  std::vector<ScrollFrame> scrolls;
  std::vector<GuiControl> controls;
  std::vector<GuiDrawCommand> draws;
  // The visible rectangles (GUI coordinates) of the controls that answer.
  std::vector<Rect> answering;
};

// The drag of the control that holds the press (a slider or a scroll view).
struct Drag {
  bool scrollbar = false;
  Vector2 startScroll;
  Vector2 startPointer;
};

struct State {
  std::vector<GuiClient*> clients;
  GuiSkin skin;
  Pass pass;
  std::vector<GuiControl> lastControls;
  std::vector<GuiDrawCommand> lastDraws;
  std::vector<Rect> lastAnswering;
  int hot = 0;  // the control that took the current press; 0 none
  Drag drag;
  bool hooked = false;
};

// Never destroyed: components that are GUI clients may outlive static destruction.
State& state() {
  static State* s = new State;
  return *s;
}

Pass& pass() {
  Pass& p = state().pass;
  if (!p.running) throw std::logic_error("GUI controls can only be drawn inside OnGUI");
  return p;
}

// Rectangles that do not overlap give a size of 0, never a negative one; callers test for that to
// drop hidden controls.
Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect ScreenRect() { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// From GUI screen coordinates (y down) to the engine's (y up), and back for points.
Rect ToBottomLeft(Rect r) { return {r.x, static_cast<float>(Screen::height()) - r.yMax(), r.width, r.height}; }
Vector2 ToGui(Vector2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

// Only the innermost view counts, because its offset was computed from an already placed rectangle
// and so includes the views around it.
Vector2 Offset() {
  const Pass& p = state().pass;
  return p.scrolls.empty() ? Vector2{} : p.scrolls.back().offset;
}
Rect Clip() {
  const Pass& p = state().pass;
  return p.scrolls.empty() ? ScreenRect() : p.scrolls.back().clip;
}
Rect Placed(Rect r) {
  const Vector2 o = Offset();
  return {r.x + o.x, r.y + o.y, r.width, r.height};
}

// The clip test keeps the scrolled-out part of a control from answering a press made outside its
// view.
bool Hit(Rect screen, Vector2 guiPoint) { return screen.Contains(guiPoint) && Clip().Contains(guiPoint); }

// Disabled controls are drawn at half their alpha: a box background of 0.5 comes out as 0.25.
Color Tinted(Color c) {
  const Pass& p = state().pass;
  return {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a * (p.enabled ? 1.0f : 0.5f)};
}

void Fill(Rect screen, Color color) {
  Pass& p = pass();
  const Color c = Tinted(color);
  if (c.a <= 0 || screen.width <= 0 || screen.height <= 0) return;
  p.draws.push_back({GuiDrawCommand::Kind::Fill, screen, Clip(), c, {}, {}});
}

void DrawText(Rect screen, const std::string& text, const GuiStyle& style) {
  if (text.empty()) return;
  Pass& p = pass();
  GuiStyle used = style;
  if (used.fontSize <= 0) used.fontSize = GuiSkin::kDefaultFontSize;
  const Color c = Tinted(style.textColor);
  if (c.a <= 0) return;
  const Rect inner{screen.x + style.padding, screen.y + style.padding, std::max(0.0f, screen.width - 2 * style.padding),
                   std::max(0.0f, screen.height - 2 * style.padding)};
  p.draws.push_back({GuiDrawCommand::Kind::Text, inner, Clip(), c, text, used});
}

// Records the visible part twice: in bottom-left coordinates for tools, and in GUI coordinates in
// answering, where the next pass looks up its press. Fully hidden controls enter neither list.
void List(GuiControlKind kind, const std::string& text, Rect screen, bool interactable, float value = 0) {
  const Rect visible = Intersect(screen, Clip());
  if (visible.width <= 0 || visible.height <= 0) return;
  pass().controls.push_back({kind, text, ToBottomLeft(visible), interactable && state().pass.enabled, value});
  if (interactable && state().pass.enabled) pass().answering.push_back(visible);
}

// Whether the last pass showed an interactable control under the press: a
// press made before any control was there (the tap that opened a test ad,
// pressed and let go in one frame) belongs to what was on screen then.
bool ShownUnderPress() {
  const Vector2 press = ToGui(Pointer::pressPosition());
  for (const Rect& r : state().lastAnswering)
    if (r.Contains(press)) return true;
  return false;
}

// Takes the press for control `id` when it went down this frame over `screen`
// and no earlier control took it.
void Claim(int id, Rect screen) {
  State& s = state();
  // Since hot must still be 0, call order decides between overlapping controls: the first one
  // drawn gets the press, although later ones are painted over it.
  if (!s.pass.enabled || s.hot != 0 || !Pointer::pressedThisFrame()) return;
  if (!Hit(screen, ToGui(Pointer::pressPosition())) || !ShownUnderPress()) return;
  s.hot = id;
  // Drops the previous drag's start; a scroll view fills in its own right after a successful
  // claim.
  s.drag = {};
}

// The frame of the release still counts, so a slider or scroll view takes in the pointer's final
// position.
bool Holding(int id) { return state().hot == id && (Pointer::held() || Pointer::releasedThisFrame()); }

// The press of `id` was released over `screen` this frame.
bool Clicked(int id, Rect screen) {
  // Claiming first lets a tap that goes down and up within one frame claim and click in the same
  // call.
  Claim(id, screen);
  return state().hot == id && Pointer::releasedThisFrame() && Hit(screen, ToGui(Pointer::position()));
}

bool Pressable(GuiControlKind kind, Rect rect, const std::string& text, const GuiStyle& style, bool on) {
  Pass& p = pass();
  const int id = p.nextId++;
  const Rect screen = Placed(rect);
  const bool clicked = Clicked(id, screen);
  Fill(screen, on ? style.onBackgroundColor : style.backgroundColor);
  DrawText(screen, text, style);
  // The listed value is the state after the click: a toggle passed in as on and clicked now is
  // listed as 0.
  const bool isOn = kind == GuiControlKind::Toggle && (on != clicked);
  List(kind, text, screen, true, isOn ? 1.0f : 0.0f);
  return clicked;
}

// A control that only shows: its background and its text.
void Passive(GuiControlKind kind, Rect rect, const std::string& text, const GuiStyle& style) {
  const Rect screen = Placed(rect);
  Fill(screen, style.backgroundColor);
  DrawText(screen, text, style);
  List(kind, text, screen, false);
}

}  // namespace

GuiClient::GuiClient() { Gui::Register(this); }
GuiClient::~GuiClient() { Gui::Unregister(this); }

const char* ToString(GuiControlKind kind) {
  switch (kind) {
    case GuiControlKind::Label: return "Label";
    case GuiControlKind::Box: return "Box";
    case GuiControlKind::Button: return "Button";
    case GuiControlKind::Toggle: return "Toggle";
    case GuiControlKind::Slider: return "Slider";
    case GuiControlKind::ScrollView: return "ScrollView";
  }
  return "?";
}

void Gui::Label(Rect rect, const std::string& text) { Label(rect, text, skin().label); }
void Gui::Label(Rect rect, const std::string& text, const GuiStyle& style) {
  Passive(GuiControlKind::Label, rect, text, style);
}

void Gui::Box(Rect rect, const std::string& text) { Box(rect, text, skin().box); }
void Gui::Box(Rect rect, const std::string& text, const GuiStyle& style) {
  Passive(GuiControlKind::Box, rect, text, style);
}

bool Gui::Button(Rect rect, const std::string& text) { return Button(rect, text, skin().button); }
bool Gui::Button(Rect rect, const std::string& text, const GuiStyle& style) {
  return Pressable(GuiControlKind::Button, rect, text, style, false);
}

bool Gui::Toggle(Rect rect, bool value, const std::string& text) { return Toggle(rect, value, text, skin().toggle); }
bool Gui::Toggle(Rect rect, bool value, const std::string& text, const GuiStyle& style) {
  return Pressable(GuiControlKind::Toggle, rect, text, style, value) ? !value : value;
}

float Gui::HorizontalSlider(Rect rect, float value, float left, float right) {
  Pass& p = pass();
  const int id = p.nextId++;
  const Rect screen = Placed(rect);
  Claim(id, screen);
  if (Holding(id) && screen.width > 0) {
    // Works with reversed ends too: with left 10, right 0 and the pointer a quarter of the way
    // along, the value is 7.5. The press itself already moves the value, as the claim comes just
    // before.
    const float t = Clamp01((ToGui(Pointer::position()).x - screen.x) / screen.width);
    value = left + (right - left) * t;
  }
  const float lo = std::min(left, right), hi = std::max(left, right);
  value = std::clamp(value, lo, hi);
  // Equal ends would divide by zero, so the thumb then rests at the left.
  const float t = right != left ? (value - left) / (right - left) : 0;
  // The thumb is square, or as wide as the slider when that is narrower than it is tall.
  const float thumb = std::min(screen.height, screen.width);
  const float thumbX = std::clamp(screen.x + t * screen.width - thumb / 2, screen.x, screen.xMax() - thumb);
  const GuiSkin& k = state().skin;
  Fill(screen, k.horizontalSlider.backgroundColor);
  Fill({thumbX, screen.y, thumb, screen.height}, k.horizontalSliderThumb.backgroundColor);
  List(GuiControlKind::Slider, {}, screen, true, value);
  return value;
}

Vector2 Gui::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect) {
  Pass& p = pass();
  const int id = p.nextId++;
  const Rect screen = Placed(position);
  // Only vertical overflow gets a bar; sideways the view moves by dragging its content.
  const bool bar = viewRect.height > position.height;
  const Rect barRect{screen.xMax() - kScrollbarWidth, screen.y, kScrollbarWidth, screen.height};
  const Rect content{screen.x, screen.y, bar ? std::max(0.0f, screen.width - kScrollbarWidth) : screen.width,
                     screen.height};
  // The farthest scroll on each axis, measured against the area beside the bar. A 200 by 400 view
  // in a 200 by 100 position leaves 188 pixels of width, so the limits are 12 and 300.
  const Vector2 most{std::max(0.0f, viewRect.width - content.width), std::max(0.0f, viewRect.height - content.height)};
  const auto clamp = [&](Vector2 v) { return Vector2{std::clamp(v.x, 0.0f, most.x), std::clamp(v.y, 0.0f, most.y)}; };
  Vector2 scroll = clamp(scrollPosition);

  State& s = state();
  // The bar is claimed before any inner control runs, so controls reaching under it cannot take
  // its press.
  if (bar && s.hot == 0) {
    Claim(id, barRect);
    if (s.hot == id) s.drag = {true, scroll, ToGui(Pointer::pressPosition())};
  }
  // The scroll is worked out from where the drag began, not added up per frame, so while the press
  // is held it replaces whatever scrollPosition the caller passes.
  if (Holding(id)) {
    const Vector2 moved = ToGui(Pointer::position()) - s.drag.startPointer;
    if (s.drag.scrollbar) {
      // One pixel on the bar stands for several of the view: 400 pixels shown in 100 give 4, so
      // moving the thumb by 10 scrolls by 40.
      const float perPixel = screen.height > 0 ? viewRect.height / screen.height : 0;
      scroll = clamp({s.drag.startScroll.x, s.drag.startScroll.y + moved.y * perPixel});
    } else {
      scroll = clamp(s.drag.startScroll - moved);
    }
  }

  Fill(screen, s.skin.scrollView.backgroundColor);
  if (bar) {
    Fill(barRect, s.skin.verticalScrollbar.backgroundColor);
    // The thumb covers the same share of the bar as the visible part does of the view: 100 of 400
    // gives a 25 pixel thumb, whose top reaches 75 at the full scroll of 300 and so ends at the
    // bar's bottom.
    const float shown = content.height / viewRect.height;
    const float thumbTop = most.y > 0 ? scroll.y / viewRect.height * screen.height : 0;
    Fill({barRect.x, barRect.y + thumbTop, barRect.width, shown * screen.height},
         s.skin.verticalScrollbarThumb.backgroundColor);
  }
  List(GuiControlKind::ScrollView, {}, screen, true, scroll.y);
  const Rect clip = Intersect(content, Clip());
  // The offset puts the view's point at viewRect's origin plus scroll on the content's top left
  // corner. The clip is already cut by the outer one, so nested views need only the last frame.
  p.scrolls.push_back({id, {content.x - scroll.x - viewRect.x, content.y - scroll.y - viewRect.y}, clip, scroll});
  return scroll;
}

void Gui::EndScrollView() {
  Pass& p = pass();
  if (p.scrolls.empty()) throw std::logic_error("EndScrollView without a BeginScrollView");
  const ScrollFrame frame = p.scrolls.back();
  State& s = state();
  // A press on the view that no control inside it took drags the content.
  if (s.hot == 0) {
    // Waiting until here gives inner controls, nested views included, the first chance at the
    // press. The content was already placed in this pass, so the drag shows from the next one.
    Claim(frame.id, frame.clip);
    if (s.hot == frame.id) s.drag = {false, frame.scroll, ToGui(Pointer::pressPosition())};
  }
  p.scrolls.pop_back();
}

GuiSkin& Gui::skin() { return state().skin; }
Color Gui::color() { return state().pass.tint; }
// The tint lives in the pass: a value set outside OnGUI is lost when RunPass starts, and one set
// by a client does not reach the next client.
void Gui::SetColor(Color color) { state().pass.tint = color; }
bool Gui::enabled() { return state().pass.enabled; }
void Gui::SetEnabled(bool enabled) { state().pass.enabled = enabled; }

const std::vector<GuiControl>& Gui::lastControls() { return state().lastControls; }
const std::vector<GuiDrawCommand>& Gui::lastDrawCommands() { return state().lastDraws; }

void Gui::RunPass() {
  State& s = state();
  // A call from inside OnGUI must not replace the pass being built.
  if (s.pass.running) return;
  s.pass = Pass{};
  s.pass.running = true;
  // OnGUI may create or destroy clients, which changes s.clients. The loop runs over a copy and
  // looks each pointer up in the live list before using it, so destroyed clients are skipped and
  // new ones wait for the next pass.
  const std::vector<GuiClient*> clients = s.clients;
  for (GuiClient* client : clients) {
    if (std::find(s.clients.begin(), s.clients.end(), client) == s.clients.end()) continue;
    // A client that is not a Component has no such state to check and always gets its turn.
    if (auto* component = dynamic_cast<Component*>(client);
        component && (component->destroying() || !component->isActiveAndEnabled() || !component->started()))
      continue;
    try {
      client->OnGUI();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
    // Also reached when OnGUI threw between Begin and End; a frame left here would shift and clip
    // the next client's controls.
    if (!s.pass.scrolls.empty()) {
      Log::Error("GUI: a scroll view was begun in OnGUI and not ended");
      s.pass.scrolls.clear();
    }
    s.pass.tint = Color::white();
    s.pass.enabled = true;
  }
  // Must follow the clients: in the frame of the release held() is already false, but Clicked and
  // Holding still need hot.
  if (!Pointer::held()) s.hot = 0;
  s.pass.running = false;
  s.lastControls = std::move(s.pass.controls);
  s.lastDraws = std::move(s.pass.draws);
  s.lastAnswering = std::move(s.pass.answering);
}

// Called from the GuiClient constructor, so only the pointer is stored here. The first client also
// installs the hook, once.
void Gui::Register(GuiClient* client) {
  State& s = state();
  s.clients.push_back(client);
  if (!s.hooked) {
    s.hooked = true;
    World::AddHook(World::Hook::Late, &Gui::RunPass);
  }
}

void Gui::Unregister(GuiClient* client) {
  State& s = state();
  s.clients.erase(std::remove(s.clients.begin(), s.clients.end(), client), s.clients.end());
}

}  // namespace engine
