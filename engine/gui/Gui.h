#pragma once
// The immediate-mode GUI pass: once a frame, after the late updates (at the
// World's late hook), every active and enabled component that is a GuiClient
// gets OnGUI, in creation order. Inside it the controls below draw and answer
// at once from the frame's pointer state (engine/input/Pointer.h).
//
// Coordinates: control rectangles are screen pixels with the origin at the
// top left and y growing downwards, the way GUI layouts are written. What the
// pass exposes afterwards (`lastControls`) uses the rest of the engine's
// convention: origin at the bottom left, y up.
//
// Pointer rules: a press belongs to the first interactable control of the
// pass (in call order) whose rectangle holds the press point; a button or a
// toggle is clicked when that press is released over it (a tap of one frame
// included); a slider follows the pointer while its press is held; a scroll
// view scrolls by dragging a press that no control inside it took, or by its
// scroll bar. Outside a pass the controls throw a logic error.
//
// The frame renderer draws the last pass's picture on top of everything.
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gui/GuiStyle.h"

namespace engine {

// A component with a GUI part derives from this besides Component.
class GuiClient {
 public:
  GuiClient(const GuiClient&) = delete;
  GuiClient& operator=(const GuiClient&) = delete;

 protected:
  GuiClient();
  virtual ~GuiClient();
  // Called once in every GUI pass while the component is active, enabled
  // and started.
  virtual void OnGUI() = 0;

 private:
  friend class Gui;
};

enum class GuiControlKind { Label, Box, Button, Toggle, Slider, ScrollView };

// One control drawn by the last pass, for tools that read the screen.
struct GuiControl {
  GuiControlKind kind = GuiControlKind::Label;
  std::string text;
  // Screen pixels, origin bottom left; the part left visible by the scroll
  // views around it (controls scrolled out of sight are not listed).
  Rect screenRect;
  bool interactable = false;
  // A toggle's state (0 or 1), a slider's value; 0 for the others.
  float value = 0;
};

// What the renderer paints, in order: filled rectangles and texts, in GUI
// coordinates (origin top left), each inside its clip rectangle.
struct GuiDrawCommand {
  enum class Kind { Fill, Text } kind = Kind::Fill;
  Rect rect;
  Rect clip;
  Color color;
  std::string text;
  GuiStyle style;
};

class Gui {
 public:
  Gui() = delete;

  static void Label(Rect rect, const std::string& text);
  static void Label(Rect rect, const std::string& text, const GuiStyle& style);
  static void Box(Rect rect, const std::string& text);
  static void Box(Rect rect, const std::string& text, const GuiStyle& style);
  // True in the frame of the click.
  static bool Button(Rect rect, const std::string& text);
  static bool Button(Rect rect, const std::string& text, const GuiStyle& style);
  // The new state: flipped in the frame of the click.
  static bool Toggle(Rect rect, bool value, const std::string& text);
  static bool Toggle(Rect rect, bool value, const std::string& text, const GuiStyle& style);
  // The new value, from `left` at the left edge to `right` at the right one.
  static float HorizontalSlider(Rect rect, float value, float left, float right);
  // Controls up to the matching EndScrollView are placed in `viewRect`'s
  // coordinates, shown through `position` and scrolled by the answer (kept
  // between 0 and how far the view is larger than the position).
  static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect);
  static void EndScrollView();

  // The skin whose styles the controls without a style use.
  static GuiSkin& skin();
  // A tint over everything drawn after it in this pass (white at each pass's start).
  static Color color();
  static void SetColor(Color color);
  // Controls drawn while false are shown but do not answer the pointer
  // (true at each pass's start).
  static bool enabled();
  static void SetEnabled(bool enabled);

  // The controls and the picture of the last pass (empty before the first).
  static const std::vector<GuiControl>& lastControls();
  static const std::vector<GuiDrawCommand>& lastDrawCommands();
  // Runs the pass now (the World's late hook calls it; tests may too).
  static void RunPass();

 private:
  friend class GuiClient;
  static void Register(GuiClient* client);
  static void Unregister(GuiClient* client);
};

const char* ToString(GuiControlKind kind);

}  // namespace engine
